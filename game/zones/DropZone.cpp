/*
 * Finds its storage on creation, then adds matching items to it. A successful add raises the event
 * before the callback hears the result.
 */
#include "game/zones/DropZone.h"

#include "game/zones/StorageLookup.h"

namespace Corvanith::GameName {

void DropZone::OnCreate() {
    const engine::GameObject* holder = overrideStorage ? overrideStorage.Get() : &gameObject();
    _storage = FindItemStorage(*holder);
}

bool DropZone::CanReceiveItem(DataObjects::ItemType type) {
    return _storage && type == _storage->GetItemType() && _storage->CurrentCapacity() < _storage->MaxCapacity();
}

bool DropZone::ReceiveItem(DataObjects::ItemType type, std::function<void(bool)> callback) {
    // CanReceiveItem comes first because it also rules out a null storage.
    const bool added = CanReceiveItem(type) && _storage->AddItem();
    if (added) _onItemReceive.Raise();
    if (callback) callback(added);
    return added;
}

}  // namespace Corvanith::GameName
