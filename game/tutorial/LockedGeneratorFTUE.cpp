#include "game/tutorial/LockedGeneratorFTUE.h"

#include "engine/scene/GameObject.h"

namespace Corvanith::GameName {

using DataObjects::FTUEState;

void LockedGeneratorFTUE::Construct(GameManager* gameManager) {
    _gameManager = gameManager;
    if (_state == FTUEState::UnLocked) return;
    _moneyListener = _gameManager->OnMoneyChanged.Connect([this](int balance) { OnMoneyChanged(balance); });
}

void LockedGeneratorFTUE::OnEnable() {
    if (_gameManager && _state == FTUEState::Locked && _gameManager->Money() >= _targetMoney) CompleteFTUE();
}

void LockedGeneratorFTUE::OnMoneyChanged(int balance) {
    if (gameObject().activeInHierarchy() && balance >= _targetMoney) CompleteFTUE();
}

// No activity check here: both callers make it (the enable call runs only as the object
// becomes active).
void LockedGeneratorFTUE::CompleteFTUE() {
    FTUEBaseItem::CompleteFTUE();
    _moneyListener.Disconnect();
    if (UnlockableBase* generator = _generatorLockedBase.Get()) generator->Unlock();
}

}  // namespace Corvanith::GameName
