#pragma once
// Saved state of an unlockable. The save file holds it as its integer, so the numbering is
// fixed; Default means no state has been decided yet and the component picks its own.

#include <string_view>

namespace DataObjects {

enum class UnlockableState : int {
    Unlocked = 0,
    Locked = 1,
    Hidden = 2,
    Default = 3,
};

// The member's name, or "" for a value outside the enumeration.
constexpr std::string_view Name(UnlockableState value) {
    switch (value) {
        case UnlockableState::Unlocked: return "Unlocked";
        case UnlockableState::Locked: return "Locked";
        case UnlockableState::Hidden: return "Hidden";
        case UnlockableState::Default: return "Default";
    }
    return "";
}

}  // namespace DataObjects
