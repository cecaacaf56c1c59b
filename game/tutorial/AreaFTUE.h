#pragma once
// A tutorial step done once the balance reaches a target while it is on show; it then buys the
// area it introduces for the player.

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/economy/GameManager.h"
#include "game/economy/UnlockableBase.h"
#include "game/tutorial/FTUEBaseItem.h"

namespace Corvanith::GameName {

class AreaFTUE : public FTUEBaseItem {
public:
    void CompleteFTUE() override;

    static void Describe(auto& type) {
        FTUEBaseItem::Describe(type);
        type.Construct(&AreaFTUE::Construct);
        type.Field("_targetMoney", &AreaFTUE::_targetMoney);
        type.Field("area", &AreaFTUE::area);
    }

private:
    // Listens from composition on: the activity check keeps the step quiet until it is shown.
    void Construct(GameManager* gameManager);
    void OnMoneyChanged(int balance);

    GameManager* _gameManager = nullptr;
    int _targetMoney = 0;
    engine::Handle<UnlockableBase> area;
    engine::EventConnection _moneyListener;
};

}  // namespace Corvanith::GameName
