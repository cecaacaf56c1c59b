#pragma once
// How a belt block paces the items it moves.

#include <string_view>

namespace DataObjects {

enum class ItemMoverType : int {
    TimeBased = 0,
    DurationBased = 1,
};

// The member's name, or "" for a value outside the enumeration.
constexpr std::string_view Name(ItemMoverType value) {
    switch (value) {
        case ItemMoverType::TimeBased: return "TimeBased";
        case ItemMoverType::DurationBased: return "DurationBased";
    }
    return "";
}

}  // namespace DataObjects
