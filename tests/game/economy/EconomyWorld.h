#pragma once
// One run of the game over the economy fixture assets: an engine whose data folder is the
// given one, with a fixture scene loaded and composed. Two worlds one after the other over the
// same folder are a restart.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/economy/GameManager.h"
#include "game/economy/LevelManager.h"
#include "game/economy/StatManager.h"
#include "game/economy/UnlockableBase.h"

namespace economytest {

class EconomyWorld {
public:
    // An engine over the fixture assets and `dataFolder`; no scene loaded yet.
    explicit EconomyWorld(const std::filesystem::path& dataFolder);
    ~EconomyWorld();
    EconomyWorld(const EconomyWorld&) = delete;
    EconomyWorld& operator=(const EconomyWorld&) = delete;

    // Loads the fixture scene "scenes/<name>" (composition included) and returns it.
    engine::Scene& Load(std::string_view sceneName);
    // Runs one frame of 1/60 s.
    void Frame();

    // The run's engine.
    engine::Engine& Engine() { return *engine_; }
    // The loaded fixture scene.
    engine::Scene& Scene() { return *scene_; }
    // The managers on the scene's "Managers" object.
    Corvanith::GameName::GameManager& Game();
    Corvanith::GameName::StatManager& Stats();
    Corvanith::GameName::LevelManager& Levels();
    // The first scene object with that name; throws when there is none.
    engine::GameObject& Object(std::string_view name);
    // The first unlockable in the scene carrying that id (registered or not).
    Corvanith::GameName::UnlockableBase& Unlockable(std::string_view id);

private:
    template <class T> T& Manager();

    std::unique_ptr<engine::Engine> engine_;
    engine::Scene* scene_ = nullptr;
};

}  // namespace economytest
