#pragma once
// The kinds of items. Files name them ("ProcessedBox"); saves and older files hold the
// integers, so the numbering is fixed.

#include <array>
#include <string_view>

#include "engine/assets/EnumNames.h"

namespace DataObjects {

enum class ItemType : int {
    Box = 0,
    ProcessedBox = 1,
    Product1 = 2,
    Product2 = 3,
    Product3 = 4,
    FigureYellow = 5,
    Ball = 6,
    FigureBlue = 7,
    Product4 = 8,
    // A box not stamped yet: what generators make for the stamping belts.
    RawBox = 9,
    // Number of kinds above; names no kind of item.
    Size = 10,
};

// The names files use.
constexpr auto EnumNames(ItemType) {
    using engine::EnumName;
    return std::array{EnumName{"Box", ItemType::Box},           EnumName{"ProcessedBox", ItemType::ProcessedBox},
                      EnumName{"Product1", ItemType::Product1}, EnumName{"Product2", ItemType::Product2},
                      EnumName{"Product3", ItemType::Product3}, EnumName{"FigureYellow", ItemType::FigureYellow},
                      EnumName{"Ball", ItemType::Ball},         EnumName{"FigureBlue", ItemType::FigureBlue},
                      EnumName{"Product4", ItemType::Product4}, EnumName{"RawBox", ItemType::RawBox}};
}

// The member's name, or "" for a value outside the enumeration.
constexpr std::string_view Name(ItemType value) { return engine::NameOf(value); }

}  // namespace DataObjects
