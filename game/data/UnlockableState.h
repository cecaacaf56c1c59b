#pragma once
// Saved state of an unlockable. The save file holds it as its integer, so the numbering is
// fixed; Default means no state has been decided yet and the component picks its own.

#include <array>
#include <string_view>

#include "engine/assets/EnumNames.h"

namespace DataObjects {

enum class UnlockableState : int {
    Unlocked = 0,
    Locked = 1,
    Hidden = 2,
    Default = 3,
};

// The names files use.
constexpr auto EnumNames(UnlockableState) {
    using engine::EnumName;
    return std::array{EnumName{"Unlocked", UnlockableState::Unlocked}, EnumName{"Locked", UnlockableState::Locked},
                      EnumName{"Hidden", UnlockableState::Hidden}, EnumName{"Default", UnlockableState::Default}};
}

// The member's name, or "" for a value outside the enumeration.
constexpr std::string_view Name(UnlockableState value) { return engine::NameOf(value); }

}  // namespace DataObjects
