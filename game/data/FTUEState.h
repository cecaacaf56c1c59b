#pragma once
// Saved state of a tutorial step. The save file holds it as its integer, so the numbering is
// fixed; Default means no state has been decided yet and the component picks its own.

#include <string_view>

namespace DataObjects {

enum class FTUEState : int {
    Locked = 0,
    UnLocked = 1,
    Default = 2,
};

// The member's name, or "" for a value outside the enumeration.
constexpr std::string_view Name(FTUEState value) {
    switch (value) {
        case FTUEState::Locked: return "Locked";
        case FTUEState::UnLocked: return "UnLocked";
        case FTUEState::Default: return "Default";
    }
    return "";
}

}  // namespace DataObjects
