#pragma once
// One shop entry: icon, description, price (or "MAX" / "ADDED") and a buy button that is
// pressable only when the player can pay. UpgradeItem and BuyableItem decide what the price
// means and what a press does; the items manager fills the entries and refreshes them.

#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/UIItemData.h"

namespace Corvanith::GameName {

class GameManager;
class StatManager;

class UIItem : public engine::Component {
public:
    engine::Handle<engine::Button> BuyButton;

    void SetGameManager(GameManager* gameManager) { _gameManager = gameManager; }
    void SetStatManager(StatManager* statManager) { _statManager = statManager; }

    // Keeps the record and the callback, then shows the record.
    void UpdateItem(const UIItemData& item, std::function<void()> callback);
    // Shows a record at the stat manager's next upgrade cost.
    virtual void UpdateItem(const UIItemData& item);
    // Shows an entry: a negative price reads "MAX" and cannot be bought.
    virtual void UpdateItem(const engine::SpriteRef& icon, int price, const std::string& info, const std::string& id);
    void SetCallback(std::function<void()> callback) { _actionCallback = std::move(callback); }

    const std::string& ID() const { return _ID; }
    int Price() const { return _price; }

    static void Describe(auto& type) {
        type.Field("_icon", &UIItem::_icon);
        type.Field("_priceText", &UIItem::_priceText);
        type.Field("_info", &UIItem::_info);
        type.Field("BuyButton", &UIItem::BuyButton);
    }

protected:
    // Sets the icon, the description, the id, the price and whether the button can be pressed.
    void Show(const engine::SpriteRef& icon, int price, const std::string& priceText, const std::string& info,
              const std::string& id, bool buyable);
    bool CanPay(int price) const;

    engine::Handle<engine::Image> _icon;
    engine::Handle<engine::TextLabel> _priceText;
    engine::Handle<engine::TextLabel> _info;
    std::string _ID;
    int _price = -1;
    GameManager* _gameManager = nullptr;
    StatManager* _statManager = nullptr;
    UIItemData _itemData;
    std::function<void()> _actionCallback;
};

}  // namespace Corvanith::GameName
