#pragma once
// Shows a counted storage as models of its item type on a grid: rows along x, then lines along
// z, then floor upon floor. It follows the storage's notifications only (one model per add, the
// newest removed per removal, all cleared on a type change) and never reads the count.

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Grid.h"
#include "engine/scene/Transform.h"
#include "game/data/Item.h"
#include "game/zones/IItemStorage.h"

namespace Corvanith::GameName {

class ItemDatabase;

class StorageRenderer : public engine::Component {
public:
    int itemsPerFloor() const { return rows * cols; }
    // The shown storage's current catalogue record; nullptr before injection or when missing.
    const DataObjects::Item* ItemRecord() const { return _item; }
    IItemStorage* ShownStorage() const { return _storage; }
    // The shown models, oldest first.
    const std::vector<engine::Handle<engine::Transform>>& Models() const { return itemList; }

    // The grid cell of model `index`.
    engine::Vector3Int CellFor(int index) const;
    // The local position of model `index`: the centre of its cell.
    engine::Vector3 PositionFor(int index) const;

    // Preview aids: one model more or less, as an add or removal notification would do.
    void SpawnDemoBox();
    void RemoveDemoBox();

    static void Describe(auto& type) {
        type.Construct(&StorageRenderer::Construct);
        type.Field("overrideStorage", &StorageRenderer::overrideStorage);
        type.Field("grid", &StorageRenderer::grid);
        type.Field("rows", &StorageRenderer::rows);
        type.Field("cols", &StorageRenderer::cols);
    }

private:
    void Construct(ItemDatabase* itemDatabase);
    void Initialize(IItemStorage* storage);
    void StorageChanged(StorageChangeType change);
    void ChangeType();
    const DataObjects::Item* LookUp(DataObjects::ItemType type) const;

    ItemDatabase* _itemDatabase = nullptr;
    IItemStorage* _storage = nullptr;
    engine::Handle<engine::GameObject> overrideStorage;
    engine::Handle<engine::Grid> grid;
    int rows = 3;
    int cols = 3;
    std::vector<engine::Handle<engine::Transform>> itemList;
    const DataObjects::Item* _item = nullptr;
    engine::EventConnection _storageConnection;
};

}  // namespace Corvanith::GameName
