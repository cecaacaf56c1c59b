#pragma once
// The exchange the player's action timer is running.

#include <array>
#include <string_view>

#include "engine/assets/EnumNames.h"

namespace DataObjects {

enum class PlayerActionType : int {
    None = 0,
    Pickup = 1,
    Drop = 2,
    Auto = 3,
};

// The names files use.
constexpr auto EnumNames(PlayerActionType) {
    using engine::EnumName;
    return std::array{EnumName{"None", PlayerActionType::None}, EnumName{"Pickup", PlayerActionType::Pickup},
                      EnumName{"Drop", PlayerActionType::Drop}, EnumName{"Auto", PlayerActionType::Auto}};
}

// The member's name, or "" for a value outside the enumeration.
constexpr std::string_view Name(PlayerActionType value) { return engine::NameOf(value); }

}  // namespace DataObjects
