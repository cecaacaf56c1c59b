#include "game/zones/GeneratorBase.h"

#include "engine/loop/Engine.h"

namespace Corvanith::GameName {

void GeneratorBase::OnCreate() { _stock = {capacity, 0, defaultItemType}; }

bool GeneratorBase::AddItem() {
    if (!_stock.TryAdd()) return false;
    _onStorageChanged.Raise(StorageChangeType::ItemAdded);
    return true;
}

bool GeneratorBase::RemoveItem() {
    if (!_stock.TryRemove()) return false;
    _onStorageChanged.Raise(StorageChangeType::ItemRemoved);
    return true;
}

void GeneratorBase::ChangeItemType(DataObjects::ItemType type) {
    _stock.Reset(type);
    _onStorageChanged.Raise(StorageChangeType::ItemType);
}

void GeneratorBase::Update() {
    if (_manualGeneration) return;
    if (!CanProduce()) {
        // Held while full so that the item after a removal takes a whole interval.
        if (_productionTimer != productionInterval) _productionTimer = productionInterval;
        return;
    }
    _productionTimer -= engine::Time().deltaTime;
    if (_productionTimer > 0.0f) return;
    AddItem();
    // Overshoot is dropped: production keeps the interval, not the frame rhythm.
    _productionTimer = productionInterval;
}

}  // namespace Corvanith::GameName
