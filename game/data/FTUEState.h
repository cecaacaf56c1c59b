#pragma once
// Saved state of a tutorial step. The save file holds it as its integer, so the numbering is
// fixed; Default means no state has been decided yet and the component picks its own.

#include <array>
#include <string_view>

#include "engine/assets/EnumNames.h"

namespace DataObjects {

enum class FTUEState : int {
    Locked = 0,
    UnLocked = 1,
    Default = 2,
};

// The names files use.
constexpr auto EnumNames(FTUEState) {
    using engine::EnumName;
    return std::array{EnumName{"Locked", FTUEState::Locked}, EnumName{"UnLocked", FTUEState::UnLocked},
                      EnumName{"Default", FTUEState::Default}};
}

// The member's name, or "" for a value outside the enumeration.
constexpr std::string_view Name(FTUEState value) { return engine::NameOf(value); }

}  // namespace DataObjects
