#pragma once
// The first tutorial step: puts tutorial cash on a money pile when shown and is done at the
// next change of the balance once that cash is off the pile (the player collecting it), which
// also hides the pile.

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/GameObject.h"
#include "game/economy/GameManager.h"
#include "game/logistics/MoneyPile.h"
#include "game/tutorial/FTUEBaseItem.h"

namespace Corvanith::GameName {

class FTUEMoney : public FTUEBaseItem {
public:
    // Each addition to the pile, money.
    static constexpr int CashPerAddition = 10;

    void Show() override;
    void CompleteFTUE() override;

    static void Describe(auto& type) {
        FTUEBaseItem::Describe(type);
        type.Construct(&FTUEMoney::Construct);
        type.Field("_money", &FTUEMoney::_money);
        type.Field("_moneyPile", &FTUEMoney::_moneyPile);
        type.Field("_initialAmount", &FTUEMoney::_initialAmount);
    }

private:
    // Listens from composition on: the activity check keeps the step quiet until it is shown.
    void Construct(GameManager* gameManager);
    void OnMoneyChanged(int balance);
    bool CashStillOnPile() const;

    GameManager* _gameManager = nullptr;
    engine::Handle<engine::GameObject> _money;
    engine::Handle<MoneyPile> _moneyPile;
    // One less than the number of additions: the pile receives CashPerAddition x (n + 1).
    int _initialAmount = 0;
    bool m_complete = false;
    engine::EventConnection _moneyListener;
};

}  // namespace Corvanith::GameName
