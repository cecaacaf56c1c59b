#pragma once
// A counted storage: a count of items of one ItemType, with a maximum. Writing the values
// directly never notifies; AddItem, RemoveItem and ChangeItemType do, as each storage says.

#include "engine/core/Event.h"
#include "game/data/ItemType.h"
#include "game/zones/StorageChangeType.h"

namespace Corvanith::GameName {

class IItemStorage {
public:
    virtual ~IItemStorage() = default;
    // Raised after each change the storage reports.
    virtual engine::Event<StorageChangeType>& OnStorageChanged() = 0;
    virtual int MaxCapacity() const = 0;
    virtual void SetMaxCapacity(int value) = 0;
    virtual int CurrentCapacity() const = 0;
    virtual void SetCurrentCapacity(int value) = 0;
    virtual DataObjects::ItemType GetItemType() const = 0;
    virtual void SetItemType(DataObjects::ItemType type) = 0;
    // Sets maximum, count and type.
    virtual void InitializeStorage(int maxCapacity, int currentCapacity, DataObjects::ItemType itemType) = 0;
    // Adds one item; false when refused.
    virtual bool AddItem() = 0;
    // Removes one item; false when refused.
    virtual bool RemoveItem() = 0;
    // Whether the type belongs here.
    virtual bool IsValidItem(DataObjects::ItemType type) const = 0;
    // Switches the type and resets the count.
    virtual void ChangeItemType(DataObjects::ItemType type) = 0;
    // Resets the count.
    virtual void ClearStorage() = 0;
};

}  // namespace Corvanith::GameName
