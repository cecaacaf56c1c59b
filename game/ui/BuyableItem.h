#pragma once
// A shop entry that buys an unlockable: its price, or "ADDED" once it is unlocked; hidden while
// the unlockable is not available (prerequisites unmet, or no unlockable with the id). A press
// tries the purchase and refreshes the tabs whatever came of it.

#include "engine/core/Event.h"
#include "game/ui/UIItem.h"

namespace Corvanith::GameName {

class BuyableItem : public UIItem {
public:
    using UIItem::UpdateItem;

    void Start() override;
    void UpdateItem(const engine::SpriteRef& icon, int price, const std::string& info, const std::string& id) override;
    void Buy();

    static void Describe(auto& type) { UIItem::Describe(type); }

private:
    engine::EventConnection _clickConnection;
};

}  // namespace Corvanith::GameName
