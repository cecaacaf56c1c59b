#include "game/economy/EconomyWorld.h"

#include <stdexcept>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/inject/SceneContext.h"
#include "engine/scene/SceneManager.h"
#include "game/GameTypes.h"

namespace economytest {

using namespace Corvanith::GameName;

EconomyWorld::EconomyWorld(const std::filesystem::path& dataFolder) {
    RegisterAllTypes(engine::TypeRegistry::Global());
    engine_ = std::make_unique<engine::Engine>();
    engine_->assets().SetRoot(STACKWORKS_TEST_FIXTURES "/economy");
    engine_->SetDataFolder(dataFolder);
    engine_->scenes().composer = engine::SceneContext::ComposeScene;
    const std::string error = engine_->scenes().LoadBuildList();
    if (!error.empty()) throw std::runtime_error(error);
}

EconomyWorld::~EconomyWorld() = default;

engine::Scene& EconomyWorld::Load(std::string_view sceneName) {
    const auto list = engine_->assets().ReadJson("build")["scenes"];
    const std::string path = "scenes/" + std::string(sceneName);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get<std::string>() == path) {
            scene_ = &engine_->scenes().LoadScene(static_cast<int>(i));
            return *scene_;
        }
    throw std::runtime_error(path + " is not in the fixture build list");
}

void EconomyWorld::Frame() { engine_->Frame(1.0 / 60.0); }

template <class T>
T& EconomyWorld::Manager() {
    T* manager = Object("Managers").GetComponent<T>();
    if (!manager) throw std::runtime_error("the Managers object lacks a manager");
    return *manager;
}

GameManager& EconomyWorld::Game() { return Manager<GameManager>(); }
StatManager& EconomyWorld::Stats() { return Manager<StatManager>(); }
LevelManager& EconomyWorld::Levels() { return Manager<LevelManager>(); }

engine::GameObject& EconomyWorld::Object(std::string_view name) {
    engine::GameObject* found = scene_ ? scene_->Find(name) : nullptr;
    if (!found) throw std::runtime_error("no scene object named " + std::string(name));
    return *found;
}

UnlockableBase& EconomyWorld::Unlockable(std::string_view id) {
    for (engine::GameObject* go : scene_->AllObjects())
        for (UnlockableBase* u : go->GetComponents<UnlockableBase>())
            if (u->unlockableId == id) return *u;
    throw std::runtime_error("no unlockable with the id " + std::string(id));
}

}  // namespace economytest
