#pragma once
// A shop entry that upgrades a stat: the next tier's cost, or "MAX" at the top tier. A press
// upgrades through the game manager and, only when that worked, refreshes the tabs.

#include "engine/core/Event.h"
#include "game/ui/UIItem.h"

namespace Corvanith::GameName {

class UpgradeItem : public UIItem {
public:
    using UIItem::UpdateItem;

    void Start() override;
    void UpdateItem(const engine::SpriteRef& icon, int price, const std::string& info, const std::string& id) override;
    void Upgrade();

    static void Describe(auto& type) { UIItem::Describe(type); }

private:
    engine::EventConnection _clickConnection;
};

}  // namespace Corvanith::GameName
