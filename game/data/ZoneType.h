#pragma once
// What an interaction zone does with the player's count.

#include <array>
#include <string_view>

#include "engine/assets/EnumNames.h"

namespace DataObjects {

enum class ZoneType : int {
    Pickup = 0,
    Drop = 1,
    Upgrade = 2,
    Auto = 3,
};

// The names files use.
constexpr auto EnumNames(ZoneType) {
    using engine::EnumName;
    return std::array{EnumName{"Pickup", ZoneType::Pickup}, EnumName{"Drop", ZoneType::Drop},
                      EnumName{"Upgrade", ZoneType::Upgrade}, EnumName{"Auto", ZoneType::Auto}};
}

// The member's name, or "" for a value outside the enumeration.
constexpr std::string_view Name(ZoneType value) { return engine::NameOf(value); }

}  // namespace DataObjects
