#include "game/logistics/support/LogisticsWorld.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/inject/SceneContext.h"
#include "engine/scene/SceneManager.h"
#include "game/GameTypes.h"
#include "game/economy/GameManager.h"
#include "game/composition/FactoryInstaller.h"
#include "game/data/ItemDatabase.h"

namespace logisticstest {

using namespace Corvanith::GameName;

LogisticsWorld::LogisticsWorld(const std::filesystem::path& dataFolder) {
    RegisterAllTypes(engine::TypeRegistry::Global());
    engine_ = std::make_unique<engine::Engine>();
    engine_->assets().SetRoot(STACKWORKS_TEST_FIXTURES "/logistics");
    engine_->SetDataFolder(dataFolder);
    engine_->scenes().composer = engine::SceneContext::ComposeScene;
    const std::string error = engine_->scenes().LoadBuildList();
    if (!error.empty()) throw std::runtime_error(error);
}

LogisticsWorld::~LogisticsWorld() = default;

engine::Scene& LogisticsWorld::Load(std::string_view sceneName) {
    const auto list = engine_->assets().ReadJson("build")["scenes"];
    const std::string path = "scenes/" + std::string(sceneName);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get<std::string>() == path) {
            scene_ = &engine_->scenes().LoadScene(static_cast<int>(i));
            return *scene_;
        }
    throw std::runtime_error(path + " is not in the fixture build list");
}

void LogisticsWorld::Frame(double dt) { engine_->Frame(dt); }

void LogisticsWorld::RunFor(double seconds) { engine_->RunFor(seconds, 1.0 / 60.0); }

engine::GameObject& LogisticsWorld::Object(std::string_view name) {
    engine::GameObject* found = scene_ ? scene_->Find(name) : nullptr;
    if (!found) throw std::runtime_error("no scene object named " + std::string(name));
    return *found;
}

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
