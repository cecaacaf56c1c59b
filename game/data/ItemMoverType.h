#pragma once
// How a belt block paces the items it moves.

#include <array>
#include <string_view>

#include "engine/assets/EnumNames.h"

namespace DataObjects {

enum class ItemMoverType : int {
    TimeBased = 0,
    DurationBased = 1,
};

// The names files use.
constexpr auto EnumNames(ItemMoverType) {
    using engine::EnumName;
    return std::array{EnumName{"TimeBased", ItemMoverType::TimeBased},
                      EnumName{"DurationBased", ItemMoverType::DurationBased}};
}

// The member's name, or "" for a value outside the enumeration.
constexpr std::string_view Name(ItemMoverType value) { return engine::NameOf(value); }

}  // namespace DataObjects
