#pragma once
// The value half of a counted storage whose maximum, count and type are plain values: read and
// written as they are (never notifying), set together by InitializeStorage, and a cleared
// storage keeps its maximum and type. GeneratorBase and the player keep their count here; the
// offload area (its type is its configured field, its maximum a stat) and the endless source
// (fixed values) fill these members their own way.

#include "game/data/ItemType.h"
#include "game/zones/IItemStorage.h"

namespace Corvanith::GameName {

// How many items a storage may hold, how many it holds, and of which type.
struct StorageCount {
    int max = 0;
    int count = 0;
    DataObjects::ItemType type = DataObjects::ItemType::Box;

    bool IsFull() const { return count >= max; }
    // One more, unless full; false when refused.
    bool TryAdd() {
        if (IsFull()) return false;
        ++count;
        return true;
    }
    // One fewer, unless empty; false when refused.
    bool TryRemove() {
        if (count <= 0) return false;
        --count;
        return true;
    }
    // Empties the storage and switches it to `newType`.
    void Reset(DataObjects::ItemType newType) {
        count = 0;
        type = newType;
    }
};

class CountedStorage : public IItemStorage {
public:
    int MaxCapacity() const override { return _stock.max; }
    void SetMaxCapacity(int value) override { _stock.max = value; }
    int CurrentCapacity() const override { return _stock.count; }
    void SetCurrentCapacity(int value) override { _stock.count = value; }
    DataObjects::ItemType GetItemType() const override { return _stock.type; }
    void SetItemType(DataObjects::ItemType type) override { _stock.type = type; }
    void InitializeStorage(int maxCapacity, int currentCapacity, DataObjects::ItemType itemType) override {
        _stock = {maxCapacity, currentCapacity, itemType};
    }
    void ClearStorage() override { _stock.count = 0; }

protected:
    StorageCount _stock;
};

}  // namespace Corvanith::GameName
