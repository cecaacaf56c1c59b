/*
 * Both methods raise the type event; ChangeItemType stores the type first, so listeners read the
 * new one.
 */
#include "game/zones/SingleItemStorage.h"

namespace Corvanith::GameName {

void SingleItemStorage::OnCreate() { _onStorageChanged.Raise(StorageChangeType::ItemType); }

void SingleItemStorage::ChangeItemType(DataObjects::ItemType type) {
    ItemType = type;
    _onStorageChanged.Raise(StorageChangeType::ItemType);
}

}  // namespace Corvanith::GameName
