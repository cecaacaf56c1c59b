#include "game/zones/GeneratorBase.h"

#include "engine/loop/Engine.h"

namespace Corvanith::GameName {

void GeneratorBase::OnCreate() {
    _maxCapacity = capacity;
    _currentCapacity = 0;
    _itemType = defaultItemType;
}

void GeneratorBase::InitializeStorage(int maxCapacity, int currentCapacity, DataObjects::ItemType itemType) {
    _maxCapacity = maxCapacity;
    _currentCapacity = currentCapacity;
    _itemType = itemType;
}

bool GeneratorBase::AddItem() {
    if (_currentCapacity >= _maxCapacity) return false;
    ++_currentCapacity;
    _onStorageChanged.Raise(StorageChangeType::ItemAdded);
    return true;
}

bool GeneratorBase::RemoveItem() {
    if (_currentCapacity <= 0) return false;
    --_currentCapacity;
    _onStorageChanged.Raise(StorageChangeType::ItemRemoved);
    return true;
}

void GeneratorBase::ChangeItemType(DataObjects::ItemType type) {
    _currentCapacity = 0;
    _itemType = type;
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
