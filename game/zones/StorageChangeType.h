#pragma once
// What changed in a counted storage.

namespace Corvanith::GameName {

enum class StorageChangeType {
    ItemAdded = 0,
    ItemRemoved = 1,
    ItemType = 2,  // the storage's item type changed; the count was reset
};

}  // namespace Corvanith::GameName
