#include "game/zones/PickupZone.h"

#include "game/zones/StorageLookup.h"

namespace Corvanith::GameName {

void PickupZone::OnCreate() {
    const engine::GameObject* holder = overrideStorage ? overrideStorage.Get() : &gameObject();
    _storage = FindItemStorage(*holder);
}

DataObjects::ItemType PickupZone::AcceptedItemType() const {
    return _storage ? _storage->GetItemType() : DataObjects::ItemType::Box;
}

bool PickupZone::ExtractItem(std::function<void(bool)> callback) {
    // No CanExtractItem test here: an endless source reports 0 items yet always gives.
    const bool removed = _storage && _storage->RemoveItem();
    if (removed) _onItemExtract.Raise();
    if (callback) callback(removed);
    return removed;
}

}  // namespace Corvanith::GameName
