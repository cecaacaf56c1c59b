/*
 * Makes a crate by finding the scene's item catalogue, copying the template its record names and
 * giving the copy that record.
 */
#include "game/logistics/support/LogisticsWorld.h"

#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/composition/FactoryInstaller.h"
#include "game/data/ItemDatabase.h"

namespace logisticstest {

using namespace Corvanith::GameName;

Transportable& LogisticsWorld::SpawnItem(DataObjects::ItemType type) {
    const ItemDatabase* catalogue = nullptr;
    // A scene must already be loaded. The loop does not stop at a match, so with several
    // installers the last one decides, even if its catalogue is null.
    for (engine::GameObject* go : scene_->AllObjects())
        if (auto* installer = go->GetComponent<FactoryInstaller>()) catalogue = installer->itemDatabase.get();
    if (!catalogue) throw std::runtime_error("the scene binds no item catalogue");
    const DataObjects::Item& record = catalogue->GetItem(type);
    engine::GameObject& go = Spawn(record.staticTemplate.asset->path);
    auto* item = go.GetComponent<Transportable>();
    if (!item) throw std::runtime_error("the item template lacks a Transportable");
    item->SetItem(record);
    return *item;
}

}  // namespace logisticstest
