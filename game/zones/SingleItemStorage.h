#pragma once
// An endless source of one item type: every removal succeeds and the count stays 0; nothing
// can be added. Its maximum and count ignore writes.

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/data/ItemType.h"
#include "game/zones/IItemStorage.h"

namespace Corvanith::GameName {

class SingleItemStorage : public engine::Component, public IItemStorage {
public:
    engine::Event<StorageChangeType>& OnStorageChanged() override { return _onStorageChanged; }
    int MaxCapacity() const override { return 1; }
    void SetMaxCapacity(int /*value*/) override {}
    int CurrentCapacity() const override { return 0; }
    void SetCurrentCapacity(int /*value*/) override {}
    DataObjects::ItemType GetItemType() const override { return ItemType; }
    void SetItemType(DataObjects::ItemType type) override { ItemType = type; }

    void InitializeStorage(int /*maxCapacity*/, int /*currentCapacity*/, DataObjects::ItemType /*itemType*/) override {}
    bool AddItem() override { return false; }
    bool RemoveItem() override { return true; }
    bool IsValidItem(DataObjects::ItemType /*type*/) const override { return true; }
    void ChangeItemType(DataObjects::ItemType type) override;
    void ClearStorage() override {}

    // Announces the type once, so a display attached at injection shows the right item.
    void OnCreate() override;

    static void Describe(auto& type) { type.Field("ItemType", &SingleItemStorage::ItemType); }

    // The type given out (the member shares the type's name, hence the qualification).
    DataObjects::ItemType ItemType = DataObjects::ItemType::Box;

private:
    engine::Event<StorageChangeType> _onStorageChanged;
};

}  // namespace Corvanith::GameName
