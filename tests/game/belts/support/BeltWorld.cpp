#include "game/belts/support/BeltWorld.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/FieldCodec.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/inject/SceneContext.h"
#include "engine/scene/SceneManager.h"
#include "game/GameTypes.h"
#include "game/belts/support/BeltTestTypes.h"

namespace belttest {

BeltWorld::BeltWorld(const std::filesystem::path& dataFolder) {
    auto& registry = engine::TypeRegistry::Global();
    Corvanith::GameName::RegisterAllTypes(registry);
    registry.RegisterComponent<BeltProbeBlock>("BeltProbeBlock");
    registry.RegisterComponent<BeltReceiverStub>("BeltReceiverStub");
    engine_ = std::make_unique<engine::Engine>();
    engine_->assets().SetRoot(STACKWORKS_TEST_FIXTURES "/belts");
    engine_->SetDataFolder(dataFolder);
    engine_->scenes().composer = engine::SceneContext::ComposeScene;
    const std::string error = engine_->scenes().LoadBuildList();
    if (!error.empty()) throw std::runtime_error(error);
}

BeltWorld::~BeltWorld() = default;

engine::Scene& BeltWorld::Load(std::string_view sceneName) {
    const auto list = engine_->assets().ReadJson("build")["scenes"];
    const std::string path = "scenes/" + std::string(sceneName);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get<std::string>() == path) {
            scene_ = &engine_->scenes().LoadScene(static_cast<int>(i));
            return *scene_;
        }
    throw std::runtime_error(path + " is not in the belt fixture build list");
}

engine::GameObject& BeltWorld::Object(std::string_view name) {
    engine::GameObject* found = scene_ ? scene_->Find(name) : nullptr;
    if (!found) throw std::runtime_error("no scene object named " + std::string(name));
    return *found;
}

BlockWorld::BlockWorld() { scene_ = &engine_.scenes().CreateScene("Blocks"); }

engine::GameObject& BlockWorld::Make(std::string name, engine::Transform* parent, engine::Vector3 local) {
    engine::GameObject& object = *scene_->CreateObject(std::move(name));
    if (parent) object.transform().SetParent(parent, false);
    object.transform().SetLocalPosition(local);
    return object;
}

Corvanith::GameName::Transportable& BlockWorld::MakeItem(engine::Transform* parent) {
    return *Make("Item", parent).AddComponent<Corvanith::GameName::Transportable>();
}

}  // namespace belttest
