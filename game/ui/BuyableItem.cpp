/*
 * Fills a shop entry from its record and the game manager's state, and turns a button press into a
 * purchase attempt.
 */
#include "game/ui/BuyableItem.h"

#include "engine/scene/GameObject.h"
#include "game/economy/GameManager.h"

namespace Corvanith::GameName {

void BuyableItem::Start() {
    if (engine::Button* button = BuyButton.Get()) _clickConnection = button->onClick.Connect([this] { Buy(); });
}

void BuyableItem::UpdateItem(const engine::SpriteRef& icon, int price, const std::string& info, const std::string& id) {
    gameObject().SetActive(_gameManager && _gameManager->IsAvailable(id));
    // A negative price counts as bought even without a game manager; a price of 50 on an unlocked
    // id becomes -1 and cannot be paid.
    const bool bought = (_gameManager && _gameManager->IsUnlocked(id)) || price < 0;
    if (bought) price = -1;
    Show(icon, price, bought ? "ADDED" : std::to_string(price), info, id, !bought && CanPay(price));
}

void BuyableItem::Buy() {
    if (_gameManager) _gameManager->CheckUnlock(_ID);
    if (_actionCallback) _actionCallback();
}

}  // namespace Corvanith::GameName
