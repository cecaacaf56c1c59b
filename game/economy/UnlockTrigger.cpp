/*
 * Turns contact with a trigger volume into an Unlock call on an unlockable, which is searched for
 * among the parents when its handle does not resolve.
 */
#include "game/economy/UnlockTrigger.h"

#include "engine/scene/GameObject.h"

namespace Corvanith::GameName {

void UnlockTrigger::Start() {
    if (!_unlockable) _unlockable = gameObject().GetComponentInParent<UnlockableBase>();
}

void UnlockTrigger::OnTriggerEnter(engine::Collider&) {
    if (UnlockableBase* u = _unlockable.Get()) u->Unlock();
}

void TriggerNotifyUnlockable::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    // Looked up on contact and kept for later entries.
    if (!unlockable) unlockable = gameObject().GetComponentInParent<UnlockTrigger>();
    if (UnlockTrigger* trigger = unlockable.Get())
        if (UnlockableBase* u = trigger->_unlockable.Get()) u->Unlock();
}

}  // namespace Corvanith::GameName
