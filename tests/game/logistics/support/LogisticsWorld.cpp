#include "game/logistics/support/LogisticsWorld.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneBuilder.h"
#include "game/composition/FactoryInstaller.h"
#include "game/data/ItemDatabase.h"

namespace logisticstest {

using namespace Corvanith::GameName;

engine::GameObject& LogisticsWorld::Spawn(std::string_view templatePath) {
    auto asset = engine_->assets().LoadTemplate(templatePath);
    if (!asset) throw std::runtime_error("no template " + std::string(templatePath));
    engine::GameObject* copy = engine::Instantiate(*asset);
    if (!copy) throw std::runtime_error("cannot instantiate " + std::string(templatePath));
    return *copy;
}

Transportable& LogisticsWorld::SpawnItem(DataObjects::ItemType type) {
    const ItemDatabase* catalogue = nullptr;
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
