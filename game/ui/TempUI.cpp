/*
 * Writes the balance into a label, once when the manager is handed over and again on each change
 * event.
 */
#include "game/ui/TempUI.h"

#include <string>

#include "game/economy/GameManager.h"

namespace Corvanith::GameName {

void TempUI::Construct(GameManager* gameManager) {
    _gameManager = gameManager;
    _moneyConnection = _gameManager->OnMoneyChanged.Connect([this](int money) { OnMoneyChanged(money); });
    // Shows the current balance without waiting for a change.
    OnMoneyChanged(_gameManager->Money());
}

void TempUI::OnMoneyChanged(int money) {
    if (engine::TextLabel* label = moneyText.Get()) label->text = "Money: " + std::to_string(money) + "$";
}

}  // namespace Corvanith::GameName
