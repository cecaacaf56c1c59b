/*
 * Keeps a set of spawned models in step with a counted storage. Construct picks the storage and
 * Initialize subscribes to it; from then on each notification passes through StorageChanged to a
 * spawn, a removal or a full clear. The length of itemList is the only count kept here, and it
 * decides the cell of the next model.
 */
#include "game/zones/StorageRenderer.h"

#include <string>

#include "engine/assets/SceneBuilder.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "game/data/InvalidOperationError.h"
#include "game/data/ItemDatabase.h"
#include "game/zones/StorageLookup.h"

namespace Corvanith::GameName {

void StorageRenderer::Construct(ItemDatabase* itemDatabase) {
    _itemDatabase = itemDatabase;
    const engine::GameObject* holder = overrideStorage ? overrideStorage.Get() : &gameObject();
    Initialize(FindItemStorage(*holder));
}

void StorageRenderer::Initialize(IItemStorage* storage) {
    // Without a storage the component switches itself off and never subscribes, so ShownStorage()
    // stays null.
    if (!storage) {
        SetEnabled(false);
        return;
    }
    _storage = storage;
    if (!grid) grid = engine::Handle<engine::Grid>(GetComponent<engine::Grid>());
    _storageConnection =
        _storage->OnStorageChanged().Connect([this](StorageChangeType change) { StorageChanged(change); });
    _item = LookUp(_storage->GetItemType());
    ChangeType();
}

void StorageRenderer::StorageChanged(StorageChangeType change) {
    switch (change) {
        case StorageChangeType::ItemAdded: SpawnDemoBox(); break;
        case StorageChangeType::ItemRemoved: RemoveDemoBox(); break;
        case StorageChangeType::ItemType: ChangeType(); break;
    }
}

void StorageRenderer::SpawnDemoBox() {
    if (!_item || !_item->staticTemplate) return;
    engine::GameObject* model = engine::Instantiate(*_item->staticTemplate.asset, &transform());
    if (!model) return;
    itemList.emplace_back(&model->transform());
    // The handle is already in the list, so size minus one is this model's own index; the first
    // gets 0.
    model->transform().SetLocalPosition(PositionFor(static_cast<int>(itemList.size()) - 1));
}

void StorageRenderer::RemoveDemoBox() {
    if (itemList.empty()) return;
    // Copied out first because pop_back destroys the element. If the model is already gone, only
    // its entry is dropped.
    engine::Handle<engine::Transform> last = itemList.back();
    itemList.pop_back();
    if (last) engine::Destroy(&last->gameObject());
}

// Clears first, because models are placed once, at spawn, and would not follow a new cell size.
void StorageRenderer::ChangeType() {
    while (!itemList.empty()) RemoveDemoBox();
    if (_storage) _item = LookUp(_storage->GetItemType());
    if (_item && grid) grid->cellSize = _item->Size;
}

const DataObjects::Item* StorageRenderer::LookUp(DataObjects::ItemType type) const {
    if (!_itemDatabase) return nullptr;
    try {
        return &_itemDatabase->GetItem(type);
    } catch (const InvalidOperationError&) {
        // Nothing to show for a type the catalogue lacks; the storage itself is unaffected.
        engine::Log::Error("No catalogue record for " + std::string(DataObjects::Name(type)), Name());
        return nullptr;
    }
}

// With 3 rows and 3 cols, index 14 gives x = 14 % 3 = 2, y = 14 / 9 = 1 and z = (14 / 3) % 3 = 1.
// Raising sizes below 1 to 1 avoids dividing by zero.
engine::Vector3Int StorageRenderer::CellFor(int index) const {
    const int r = rows > 0 ? rows : 1;
    const int c = cols > 0 ? cols : 1;
    return engine::Vector3Int{index % r, index / (r * c), (index / r) % c};
}

engine::Vector3 StorageRenderer::PositionFor(int index) const {
    const engine::Vector3Int cell = CellFor(index);
    if (grid) return grid->GetCellCenterLocal(cell);
    // Without a grid, lay the cells out edge to edge at the item's size.
    const engine::Vector3 size = _item ? _item->Size : engine::Vector3{1.0f, 1.0f, 1.0f};
    return engine::Vector3{(cell.x + 0.5f) * size.x, (cell.y + 0.5f) * size.y, (cell.z + 0.5f) * size.z};
}

}  // namespace Corvanith::GameName
