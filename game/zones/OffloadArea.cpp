/*
 * Keeps an item count and checks adds against a maximum that is recomputed on every stat change.
 * Successful adds and removals raise the storage event after the count has changed.
 */
#include "game/zones/OffloadArea.h"

#include "engine/log/Log.h"
#include "game/economy/StatManager.h"
#include "game/zones/RoundedStat.h"

namespace Corvanith::GameName {

void OffloadArea::Construct(StatManager* statManager) {
    _statManager = statManager;
    if (_statManager) _statsConnection = _statManager->OnStatsChanged.Connect([this] { UpdateStats(); });
    // The connection covers later changes only, so the current value is read here.
    UpdateStats();
}

void OffloadArea::OnCreate() {
    _maxCapacity = CalculateCapacity();
    _currentCapacity = 0;
}

int OffloadArea::CalculateCapacity() const {
    // Only the sign of capacity counts: 3 still yields the stat, while -1 yields 9999.
    if (capacity < 0) return UnlimitedCapacity;
    // Without a stat manager the stat reads as zero, as an unknown stat id would.
    if (!_statManager) return 0;
    return RoundedStatValue(_statManager->GetSimpleStat(CapacityStatId));
}

void OffloadArea::InitializeStorage(int /*maxCapacity*/, int currentCapacity, DataObjects::ItemType itemType) {
    _maxCapacity = CalculateCapacity();
    _currentCapacity = currentCapacity;
    defaultItemType = itemType;
}

bool OffloadArea::AddItem() {
    // A negative maximum, possible through SetMaxCapacity, lifts the limit; a maximum of 0 refuses
    // even the first item.
    if (_maxCapacity >= 0 && _currentCapacity >= _maxCapacity) {
        engine::Log::Info("Storage full", Name());
        return false;
    }
    ++_currentCapacity;
    LogCount(_currentCapacity);
    _onStorageChanged.Raise(StorageChangeType::ItemAdded);
    return true;
}

bool OffloadArea::RemoveItem() {
    if (_currentCapacity <= 0) {
        engine::Log::Info("No items", Name());
        return false;
    }
    LogCount(_currentCapacity);
    --_currentCapacity;
    _onStorageChanged.Raise(StorageChangeType::ItemRemoved);
    return true;
}

void OffloadArea::ChangeItemType(DataObjects::ItemType type) {
    // Count and type are both updated before the event, so listeners see an empty area of the new
    // type.
    ClearStorage();
    defaultItemType = type;
    _onStorageChanged.Raise(StorageChangeType::ItemType);
}

void OffloadArea::ClearStorage() {
    _currentCapacity = 0;
    LogCount(0);
}

void OffloadArea::LogCount(int count) const { engine::Log::Info("currentCapacity" + std::to_string(count), Name()); }

}  // namespace Corvanith::GameName
