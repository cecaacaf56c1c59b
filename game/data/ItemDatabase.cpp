/*
 * Looks up catalogue records by item type and fills in their sizes from real geometry. GetSizes
 * writes the Size field of the records in place, and GetItem hands out references to those same
 * records.
 */
#include "game/data/ItemDatabase.h"

#include <fmt/format.h>

#include "engine/assets/SceneBuilder.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/render/Renderer.h"
#include "game/data/InvalidOperationError.h"

namespace Corvanith::GameName {

using DataObjects::Item;
using DataObjects::ItemType;

// Scans in list order, so the first of two records with the same type wins. The result refers into
// Items and must not be kept across a change to that list.
const Item& ItemDatabase::GetItem(ItemType itemType) const {
    for (const Item& item : Items)
        if (item.ItemType == itemType) return item;
    throw InvalidOperationError(fmt::format("ItemDatabase \"{}\" has no record for item type {} ({})", AssetPath(),
                                            DataObjects::Name(itemType), static_cast<int>(itemType)));
}

namespace {
// Measures one record from a temporary copy of its template; false when it cannot.
bool MeasureItem(Item& item) {
    if (!item.staticTemplate) return false;
    engine::GameObject* copy = engine::Instantiate(*item.staticTemplate.asset);
    if (!copy) return false;
    const engine::Renderer* renderer = engine::FindFirstActiveRenderer(*copy);
    // The size is copied out before the temporary object is destroyed, since the renderer belongs
    // to it; afterwards the pointer is only compared with null.
    if (renderer) item.Size = renderer->bounds().size();
    engine::DestroyImmediate(copy);
    return renderer != nullptr;
}
}  // namespace

void ItemDatabase::GetSizes() {
    for (Item& item : Items) {
        // A record that cannot be measured keeps its old size and gets a warning, and the pass
        // goes on to the next.
        if (MeasureItem(item)) continue;
        engine::Log::Warning(fmt::format("ItemDatabase.GetSizes: {} has no static template with an active "
                                         "renderer; its size stays ({}, {}, {})",
                                         DataObjects::Name(item.ItemType), item.Size.x, item.Size.y, item.Size.z));
    }
}

}  // namespace Corvanith::GameName
