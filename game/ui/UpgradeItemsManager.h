#pragma once
// Fills the shop's two tabs: the upgrade entries from the upgrade records (prices from the
// stat manager), the buyable entries from the buyable records (prices from the unlockables).
// Refreshes both at start-up, whenever it is enabled (the shop opening, when it lives under
// the shop panel) and after every purchase. Extra records are ignored; extra entries hidden.

#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "game/ui/BuyableItemDataBase.h"
#include "game/ui/UIItem.h"
#include "game/ui/UpgradeItemDataBase.h"

namespace Corvanith::GameName {

class GameManager;
class StatManager;

class UpgradeItemsManager : public engine::Component {
public:
    std::vector<engine::Handle<UIItem>> upgrades;
    std::vector<engine::Handle<UIItem>> buyables;
    std::shared_ptr<UpgradeItemDataBase> upgradeItemDataBase;
    std::shared_ptr<BuyableItemDataBase> buyableItemDataBase;

    void Start() override { UpdateTabs(); }
    void OnEnable() override { UpdateTabs(); }
    // Both tabs again: the refresh every entry calls after a purchase.
    void UpdateTabs();
    void InitUpgradeItems();
    void InitBuyableItems();

    static void Describe(auto& type) {
        type.Construct(&UpgradeItemsManager::Construct);
        type.Field("upgrades", &UpgradeItemsManager::upgrades);
        type.Field("buyables", &UpgradeItemsManager::buyables);
        type.Field("upgradeItemDataBase", &UpgradeItemsManager::upgradeItemDataBase);
        type.Field("buyableItemDataBase", &UpgradeItemsManager::buyableItemDataBase);
    }

private:
    void Construct(GameManager* gameManager, StatManager* statManager);
    // The entry to fill, with the managers handed over; nullptr past the entries or when gone.
    UIItem* Prepare(std::vector<engine::Handle<UIItem>>& entries, std::size_t index);
    static void HideFrom(std::vector<engine::Handle<UIItem>>& entries, std::size_t first);

    GameManager* _gameManager = nullptr;
    StatManager* _statManager = nullptr;
};

}  // namespace Corvanith::GameName
