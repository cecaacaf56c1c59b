#include "game/tutorial/AreaFTUE.h"

#include "engine/scene/GameObject.h"

namespace Corvanith::GameName {

void AreaFTUE::Construct(GameManager* gameManager) {
    _gameManager = gameManager;
    _moneyListener = _gameManager->OnMoneyChanged.Connect([this](int balance) { OnMoneyChanged(balance); });
}

void AreaFTUE::OnMoneyChanged(int balance) {
    if (gameObject().activeInHierarchy() && balance >= _targetMoney) CompleteFTUE();
}

// No activity check here: the money listener makes it. The purchase's outcome is not the
// step's concern; a refused one still counts as done.
void AreaFTUE::CompleteFTUE() {
    FTUEBaseItem::CompleteFTUE();
    _moneyListener.Disconnect();
    if (UnlockableBase* unlockable = area.Get()) unlockable->Unlock();
}

}  // namespace Corvanith::GameName
