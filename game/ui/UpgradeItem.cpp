/*
 * Narrows the base entry to stats that can still go up, and sends a press to the game manager
 * under the id last shown.
 */
#include "game/ui/UpgradeItem.h"

#include "game/economy/GameManager.h"
#include "game/economy/StatManager.h"

namespace Corvanith::GameName {

void UpgradeItem::Start() {
    if (engine::Button* button = BuyButton.Get()) _clickConnection = button->onClick.Connect([this] { Upgrade(); });
}

void UpgradeItem::UpdateItem(const engine::SpriteRef& icon, int price, const std::string& info, const std::string& id) {
    const bool canUpgrade = _statManager && _statManager->CanUpgradeStat(id);
    // Passing -1 makes the base show "MAX", whatever price came in.
    UIItem::UpdateItem(icon, canUpgrade ? price : -1, info, id);
}

void UpgradeItem::Upgrade() {
    if (!_gameManager || !_gameManager->TryUpgrade(_ID)) return;
    if (_actionCallback) _actionCallback();
}

}  // namespace Corvanith::GameName
