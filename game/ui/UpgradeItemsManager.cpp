/*
 * Pairs records with entries by index, separately for each tab, and hides the entries left over.
 * Each pass hands the managers to an entry before filling it, because the entry needs them for its
 * price and for whether the player can pay. A purchase in one tab refreshes both, since it can
 * change what is affordable in the other.
 */
#include "game/ui/UpgradeItemsManager.h"

#include "engine/scene/GameObject.h"
#include "game/economy/GameManager.h"

namespace Corvanith::GameName {

void UpgradeItemsManager::Construct(GameManager* gameManager, StatManager* statManager) {
    _gameManager = gameManager;
    _statManager = statManager;
}

void UpgradeItemsManager::UpdateTabs() {
    InitUpgradeItems();
    InitBuyableItems();
}

UIItem* UpgradeItemsManager::Prepare(std::vector<engine::Handle<UIItem>>& entries, std::size_t index) {
    UIItem* entry = index < entries.size() ? entries[index].Get() : nullptr;
    if (!entry) return nullptr;
    entry->SetGameManager(_gameManager);
    entry->SetStatManager(_statManager);
    return entry;
}

// With 3 records and 5 entries, entries 3 and 4 are hidden. Nothing here shows them again.
void UpgradeItemsManager::HideFrom(std::vector<engine::Handle<UIItem>>& entries, std::size_t first) {
    for (std::size_t i = first; i < entries.size(); ++i)
        if (UIItem* entry = entries[i].Get()) entry->gameObject().SetActive(false);
}

void UpgradeItemsManager::InitUpgradeItems() {
    // A missing database counts as no records, so the whole tab is hidden.
    const std::size_t records = upgradeItemDataBase ? upgradeItemDataBase->Items.size() : 0;
    for (std::size_t i = 0; i < records; ++i)
        if (UIItem* entry = Prepare(upgrades, i))
            entry->UpdateItem(upgradeItemDataBase->Items[i], [this] { UpdateTabs(); });
    HideFrom(upgrades, records);
}

void UpgradeItemsManager::InitBuyableItems() {
    const std::size_t records = buyableItemDataBase ? buyableItemDataBase->Items.size() : 0;
    for (std::size_t i = 0; i < records; ++i) {
        UIItem* entry = Prepare(buyables, i);
        if (!entry) continue;
        const UIItemData& record = buyableItemDataBase->Items[i];
        const int price = _gameManager ? _gameManager->GetUnlockCost(record.ID) : -1;
        // The record overload would ask the stat manager for a price, so the unlock cost is passed
        // in directly.
        entry->UpdateItem(record.Icon, price, record.Info, record.ID);
        entry->SetCallback([this] { UpdateTabs(); });
    }
    HideFrom(buyables, records);
}

}  // namespace Corvanith::GameName
