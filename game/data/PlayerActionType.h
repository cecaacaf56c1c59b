#pragma once
// The exchange the player's action timer is running.

#include <string_view>

namespace DataObjects {

enum class PlayerActionType : int {
    None = 0,
    Pickup = 1,
    Drop = 2,
    Auto = 3,
};

// The member's name, or "" for a value outside the enumeration.
constexpr std::string_view Name(PlayerActionType value) {
    switch (value) {
        case PlayerActionType::None: return "None";
        case PlayerActionType::Pickup: return "Pickup";
        case PlayerActionType::Drop: return "Drop";
        case PlayerActionType::Auto: return "Auto";
    }
    return "";
}

}  // namespace DataObjects
