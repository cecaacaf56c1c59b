/*
 * Adds the visible side to a state change: the base class stores the state and notifies listeners
 * first, then the two objects are switched and the price is written.
 */
#include "game/economy/UnlockableObject.h"

#include <string>

namespace Corvanith::GameName {

using DataObjects::UnlockableState;

void UnlockableObject::SetUnlockState(UnlockableState state) {
    UnlockableBase::SetUnlockState(state);
    auto show = [](const engine::Handle<engine::GameObject>& h, bool on) {
        if (h) h->SetActive(on);
    };
    switch (state) {
        case UnlockableState::Unlocked:
            show(unlockedObject, true);
            show(lockedObject, false);
            break;
        case UnlockableState::Locked:
            show(unlockedObject, false);
            show(lockedObject, true);
            // The label is rewritten on each change to Locked, so it shows the money required at
            // that moment.
            if (_priceTag)
                _priceTag->text = "<sprite=\"text-sprites\" index=0>" + std::to_string(unlockRequirements.money);
            break;
        case UnlockableState::Hidden:
            show(unlockedObject, false);
            show(lockedObject, false);
            break;
        // Leaves both objects as they were.
        case UnlockableState::Default: break;
    }
}

}  // namespace Corvanith::GameName
