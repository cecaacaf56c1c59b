#pragma once
// A counted storage whose size is the upgradeable "offload_storage" stat (re-read on every stat
// change), or a fixed 9999 when `capacity` is negative. Its type is the configured
// defaultItemType itself. Adds, removals and resets are logged.

#include <string>

#include "engine/assets/InterfaceRef.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/data/ItemType.h"
#include "game/zones/IItemStorage.h"

namespace Corvanith::GameName {

class StatManager;

class OffloadArea : public engine::Component, public IItemStorage {
public:
    // Stat that sizes the area.
    static constexpr const char* CapacityStatId = "offload_storage";
    // Maximum when `capacity` is negative.
    static constexpr int UnlimitedCapacity = 9999;

    engine::Event<StorageChangeType>& OnStorageChanged() override { return _onStorageChanged; }
    int MaxCapacity() const override { return _maxCapacity; }
    void SetMaxCapacity(int value) override { _maxCapacity = value; }
    int CurrentCapacity() const override { return _currentCapacity; }
    void SetCurrentCapacity(int value) override { _currentCapacity = value; }
    DataObjects::ItemType GetItemType() const override { return defaultItemType; }
    void SetItemType(DataObjects::ItemType type) override { defaultItemType = type; }

    // Only the count and type are taken: the maximum always follows the stat.
    void InitializeStorage(int maxCapacity, int currentCapacity, DataObjects::ItemType itemType) override;
    bool AddItem() override;
    bool RemoveItem() override;
    bool IsValidItem(DataObjects::ItemType type) const override { return type == defaultItemType; }
    void ChangeItemType(DataObjects::ItemType type) override;
    void ClearStorage() override;

    // 9999 for a negative `capacity`, else the rounded stat value.
    int CalculateCapacity() const;
    // Re-reads the maximum; a lower one leaves a higher count as it is.
    void UpdateStats() { _maxCapacity = CalculateCapacity(); }

    // A storage reference kept for the scene; the area's logic does not use it.
    IItemStorage* Storage() const { return _storage.Get(); }
    void SetStorage(IItemStorage* storage) {
        _storage = engine::InterfaceRef<IItemStorage>(dynamic_cast<engine::Component*>(storage));
    }

    void OnCreate() override;

    static void Describe(auto& type) {
        type.Construct(&OffloadArea::Construct);
        type.Field("Storage", &OffloadArea::_storage);
        type.Field("capacity", &OffloadArea::capacity);
        type.Field("defaultItemType", &OffloadArea::defaultItemType);
    }

private:
    void Construct(StatManager* statManager);
    void LogCount(int count) const;

    engine::Event<StorageChangeType> _onStorageChanged;
    engine::InterfaceRef<IItemStorage> _storage;
    int _maxCapacity = 0;
    int _currentCapacity = 0;
    int capacity = 3;
    DataObjects::ItemType defaultItemType = DataObjects::ItemType::Box;
    StatManager* _statManager = nullptr;
    engine::EventConnection _statsConnection;
};

}  // namespace Corvanith::GameName
