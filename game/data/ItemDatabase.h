#pragma once
// The catalogue of item kinds, read from a data asset; read-only at run time.

#include <vector>

#include "engine/assets/DataAsset.h"
#include "game/data/Item.h"

namespace Corvanith::GameName {

class ItemDatabase : public engine::DataAsset {
public:
    // The records, in catalogue order.
    std::vector<DataObjects::Item> Items;

    // The first record of that kind; throws InvalidOperationError when the catalogue has none.
    const DataObjects::Item& GetItem(DataObjects::ItemType itemType) const;
    // Authoring aid: sets every record's Size to the world bounds size of the first active
    // renderer of a copy of its static template. Records without a template or renderer keep
    // their Size (logged). Needs an active scene to place the copies in.
    void GetSizes();

    // Serialised fields.
    static void Describe(auto& type) { type.Field("Items", &ItemDatabase::Items); }
};

}  // namespace Corvanith::GameName
