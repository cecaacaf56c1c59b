/*
 * Fills a shop entry through a chain of overloads: the first stores the record and callback, the
 * next looks up the price, and the last turns that price into text and button state for Show.
 */
#include "game/ui/UIItem.h"

#include "game/economy/GameManager.h"
#include "game/economy/StatManager.h"

namespace Corvanith::GameName {

void UIItem::UpdateItem(const UIItemData& item, std::function<void()> callback) {
    _itemData = item;
    _actionCallback = std::move(callback);
    UpdateItem(item);
}

void UIItem::UpdateItem(const UIItemData& item) {
    // Without a stat manager the price is -1, which reads "MAX" and locks the button.
    const int price = _statManager ? _statManager->GetUpgradeCost(item.ID) : -1;
    UpdateItem(item.Icon, price, item.Info, item.ID);
}

void UIItem::UpdateItem(const engine::SpriteRef& icon, int price, const std::string& info, const std::string& id) {
    // The sign is tested apart from the balance, since a balance of 0 would cover a price of -1.
    Show(icon, price, price < 0 ? "MAX" : std::to_string(price), info, id, price >= 0 && CanPay(price));
}

bool UIItem::CanPay(int price) const { return _gameManager && _gameManager->Money() >= price; }

void UIItem::Show(const engine::SpriteRef& icon, int price, const std::string& priceText, const std::string& info,
                  const std::string& id, bool buyable) {
    if (engine::Image* image = _icon.Get()) image->sprite = icon;
    if (engine::TextLabel* label = _priceText.Get()) label->text = priceText;
    if (engine::TextLabel* label = _info.Get()) label->text = info;
    _ID = id;
    _price = price;
    if (engine::Button* button = BuyButton.Get()) button->interactable = buyable;
}

}  // namespace Corvanith::GameName
