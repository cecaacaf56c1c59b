#include "game/zones/support/ZonesWorld.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/FieldCodec.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/inject/SceneContext.h"
#include "engine/scene/SceneManager.h"
#include "game/GameTypes.h"
#include "game/zones/support/TestMover.h"

namespace zonestest {

ZonesWorld::ZonesWorld(const std::filesystem::path& dataFolder) {
    engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    Corvanith::GameName::RegisterAllTypes(registry);
    registry.RegisterComponent<TestMover>("ZonesTestMover");
    engine_ = std::make_unique<engine::Engine>();
    engine_->assets().SetRoot(STACKWORKS_TEST_FIXTURES "/zones");
    engine_->SetDataFolder(dataFolder);
    engine_->scenes().composer = engine::SceneContext::ComposeScene;
    const std::string error = engine_->scenes().LoadBuildList();
    if (!error.empty()) throw std::runtime_error(error);
}

ZonesWorld::~ZonesWorld() = default;

engine::Scene& ZonesWorld::Load(std::string_view sceneName) {
    const auto list = engine_->assets().ReadJson("build")["scenes"];
    const std::string path = "scenes/" + std::string(sceneName);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get<std::string>() == path) {
            scene_ = &engine_->scenes().LoadScene(static_cast<int>(i));
            return *scene_;
        }
    throw std::runtime_error(path + " is not in the fixture build list");
}

engine::GameObject& ZonesWorld::Object(std::string_view name) {
    engine::GameObject* found = scene_ ? scene_->Find(name) : nullptr;
    if (!found) throw std::runtime_error("no scene object named " + std::string(name));
    return *found;
}

}  // namespace zonestest
