#pragma once
// Identifiers of the stats the game's code asks for by name. The belt speed is read as
// "belt_speed", which has no constant here.

#include <string_view>

namespace UpgradeID {

inline constexpr std::string_view PLAYER_CAPACITY = "player_capacity";
inline constexpr std::string_view PLAYER_LOADING_SPEED = "player_loading_speed";
inline constexpr std::string_view OFFLOAD_STORAGE = "offload_storage";
inline constexpr std::string_view ROBOTIC_TRANSFER_SPEED = "robotic_transfer_speed";
inline constexpr std::string_view ROBOTIC_TRANSFER_AMOUNT = "robotic_transfer_amount";

}  // namespace UpgradeID
