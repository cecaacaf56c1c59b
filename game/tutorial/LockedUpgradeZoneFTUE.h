#pragma once
// A tutorial step done once the level has a given number of conveyor generators; it then buys
// the upgrade zone and points the camera at it. Checked every physics step while on show.

#include "engine/core/Handle.h"
#include "game/economy/GameManager.h"
#include "game/economy/UnlockableBase.h"
#include "game/tutorial/FTUEBaseItem.h"

namespace Corvanith::GameName {

class LockedUpgradeZoneFTUE : public FTUEBaseItem {
public:
    void FixedUpdate() override;
    void CompleteFTUE() override;

    static void Describe(auto& type) {
        FTUEBaseItem::Describe(type);
        type.Construct(&LockedUpgradeZoneFTUE::Construct);
        type.Field("_targetGenerators", &LockedUpgradeZoneFTUE::_targetGenerators);
        type.Field("_upgradeUnlocked", &LockedUpgradeZoneFTUE::_upgradeUnlocked);
    }

private:
    void Construct(GameManager* gameManager) { _gameManager = gameManager; }

    GameManager* _gameManager = nullptr;
    int _targetGenerators = 0;
    engine::Handle<UnlockableBase> _upgradeUnlocked;
    bool _completed = false;
};

}  // namespace Corvanith::GameName
