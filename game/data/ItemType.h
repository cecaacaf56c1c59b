#pragma once
// The kinds of items. Scene and catalogue files store them as these integers, so the
// numbering is fixed.

#include <string_view>

namespace DataObjects {

enum class ItemType : int {
    Box = 0,
    ProcessedBox = 1,
    Product1 = 2,
    Product2 = 3,
    Product3 = 4,
    Pikachu = 5,
    PokeBall = 6,
    Squirtle = 7,
    Product4 = 8,
    // Number of kinds above; names no kind of item.
    Size = 9,
};

// The member's name ("ProcessedBox"), or "" for a value outside the enumeration.
constexpr std::string_view Name(ItemType type) {
    switch (type) {
        case ItemType::Box: return "Box";
        case ItemType::ProcessedBox: return "ProcessedBox";
        case ItemType::Product1: return "Product1";
        case ItemType::Product2: return "Product2";
        case ItemType::Product3: return "Product3";
        case ItemType::Pikachu: return "Pikachu";
        case ItemType::PokeBall: return "PokeBall";
        case ItemType::Squirtle: return "Squirtle";
        case ItemType::Product4: return "Product4";
        case ItemType::Size: return "Size";
    }
    return "";
}

}  // namespace DataObjects
