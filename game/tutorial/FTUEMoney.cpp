#include "game/tutorial/FTUEMoney.h"

namespace Corvanith::GameName {

void FTUEMoney::Construct(GameManager* gameManager) {
    _gameManager = gameManager;
    _moneyListener = _gameManager->OnMoneyChanged.Connect([this](int balance) { OnMoneyChanged(balance); });
}

void FTUEMoney::Show() {
    FTUEBaseItem::Show();
    engine::GameObject* money = _money.Get();
    if (!money) return;
    money->SetActive(true);
    MoneyPile* pile = _moneyPile.Get();
    for (int i = 0; pile && i <= _initialAmount; ++i) pile->AddMoney(CashPerAddition);
}

// Hiding the pile while the cash put out is still on it would take that cash from the player, so
// a change of the balance from elsewhere (a sale collected first) does not end the step. Only a
// step with a cash display puts cash out (and the step listens only while it is on show).
bool FTUEMoney::CashStillOnPile() const {
    const MoneyPile* pile = _moneyPile.Get();
    return _money && pile && pile->MoneyCount() > 0;
}

void FTUEMoney::OnMoneyChanged(int balance) {
    if (balance < 0 || m_complete || !gameObject().activeInHierarchy() || CashStillOnPile()) return;
    m_complete = true;
    CompleteFTUE();
}

void FTUEMoney::CompleteFTUE() {
    if (!gameObject().activeInHierarchy()) return;
    FTUEBaseItem::CompleteFTUE();
    if (MoneyPile* pile = _moneyPile.Get()) pile->gameObject().SetActive(false);
}

}  // namespace Corvanith::GameName
