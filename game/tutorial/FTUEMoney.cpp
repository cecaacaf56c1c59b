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

void FTUEMoney::OnMoneyChanged(int balance) {
    if (balance < 0 || m_complete || !gameObject().activeInHierarchy()) return;
    m_complete = true;
    CompleteFTUE();
}

void FTUEMoney::CompleteFTUE() {
    if (!gameObject().activeInHierarchy()) return;
    FTUEBaseItem::CompleteFTUE();
    if (MoneyPile* pile = _moneyPile.Get()) pile->gameObject().SetActive(false);
}

}  // namespace Corvanith::GameName
