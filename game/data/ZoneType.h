#pragma once
// What an interaction zone does with the player's count.

#include <string_view>

namespace DataObjects {

enum class ZoneType : int {
    Pickup = 0,
    Drop = 1,
    Upgrade = 2,
    Auto = 3,
};

// The member's name, or "" for a value outside the enumeration.
constexpr std::string_view Name(ZoneType value) {
    switch (value) {
        case ZoneType::Pickup: return "Pickup";
        case ZoneType::Drop: return "Drop";
        case ZoneType::Upgrade: return "Upgrade";
        case ZoneType::Auto: return "Auto";
    }
    return "";
}

}  // namespace DataObjects
