#pragma once
// One run of the game over the economy fixture assets: an engine whose data folder is the
// given one, with a fixture scene loaded and composed. Two worlds one after the other over the
// same folder are a restart.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/loop/Engine.h"
#include "game/support/GameWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/economy/GameManager.h"
#include "game/economy/LevelManager.h"
#include "game/economy/StatManager.h"
#include "game/economy/UnlockableBase.h"

namespace economytest {

class EconomyWorld : public gametest::GameWorld {
public:
    // An engine over the economy fixture assets and `dataFolder`; no scene loaded yet.
    explicit EconomyWorld(const std::filesystem::path& dataFolder) : GameWorld("economy", dataFolder) {}

    // Runs one frame of 1/60 s.
    void Frame() { engine_->Frame(1.0 / 60.0); }
    // The managers on the scene's "Managers" object.
    Corvanith::GameName::GameManager& Game() { return Get<Corvanith::GameName::GameManager>("Managers"); }
    Corvanith::GameName::StatManager& Stats() { return Get<Corvanith::GameName::StatManager>("Managers"); }
    Corvanith::GameName::LevelManager& Levels() { return Get<Corvanith::GameName::LevelManager>("Managers"); }
    // The first unlockable in the scene carrying that id (registered or not).
    Corvanith::GameName::UnlockableBase& Unlockable(std::string_view id);
};

}  // namespace economytest
