#pragma once
// A tutorial step done once the balance reaches a target while it is on show, or as soon as it
// is shown when the balance is already there; it then buys the generator it introduces.

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/economy/GameManager.h"
#include "game/economy/UnlockableBase.h"
#include "game/tutorial/FTUEBaseItem.h"

namespace Corvanith::GameName {

class LockedGeneratorFTUE : public FTUEBaseItem {
public:
    void OnEnable() override;
    void CompleteFTUE() override;

    static void Describe(auto& type) {
        FTUEBaseItem::Describe(type);
        type.Construct(&LockedGeneratorFTUE::Construct);
        type.Field("_targetMoney", &LockedGeneratorFTUE::_targetMoney);
        type.Field("_generatorLockedBase", &LockedGeneratorFTUE::_generatorLockedBase);
    }

private:
    // A step already done does not listen at all.
    void Construct(GameManager* gameManager);
    void OnMoneyChanged(int balance);

    GameManager* _gameManager = nullptr;
    int _targetMoney = 0;
    engine::Handle<UnlockableBase> _generatorLockedBase;
    engine::EventConnection _moneyListener;
};

}  // namespace Corvanith::GameName
