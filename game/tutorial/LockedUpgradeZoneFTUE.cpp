/*
 * Each physics step compares the generator count with the target and completes the step through
 * the base class.
 */
#include "game/tutorial/LockedUpgradeZoneFTUE.h"

#include "engine/scene/GameObject.h"
#include "game/economy/GameplayEvents.h"

namespace Corvanith::GameName {

void LockedUpgradeZoneFTUE::FixedUpdate() {
    if (!_completed && _gameManager && _gameManager->GeneratorCount() >= _targetGenerators) CompleteFTUE();
}

void LockedUpgradeZoneFTUE::CompleteFTUE() {
    if (!gameObject().activeInHierarchy()) return;
    // Set only past the activity check, so a call on an inactive object does not use up the step.
    _completed = true;
    FTUEBaseItem::CompleteFTUE();
    if (UnlockableBase* zone = _upgradeUnlocked.Get()) zone->Unlock();
    GameplayEvents::InvokeCameraAction(&transform());
}

}  // namespace Corvanith::GameName
