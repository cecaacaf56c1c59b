#pragma once
// The economy tests' world: the game over the economy fixture assets, with its managers and
// unlockables at hand. EconomyFixture starts the "Economy" scene unless a test names another.

#include <filesystem>
#include <string_view>

#include "game/economy/GameManager.h"
#include "game/economy/LevelManager.h"
#include "game/economy/StatManager.h"
#include "game/economy/UnlockableBase.h"
#include "game/support/GameWorld.h"
#include "game/support/WorldFixture.h"

namespace economytest {

class EconomyWorld : public gametest::GameWorld {
public:
    // An engine over the economy fixture assets and `dataFolder`; no scene loaded yet.
    explicit EconomyWorld(const std::filesystem::path& dataFolder) : GameWorld("economy", dataFolder) {}

    // The managers on the scene's "Managers" object.
    Corvanith::GameName::GameManager& Game() { return Get<Corvanith::GameName::GameManager>("Managers"); }
    Corvanith::GameName::StatManager& Stats() { return Get<Corvanith::GameName::StatManager>("Managers"); }
    Corvanith::GameName::LevelManager& Levels() { return Get<Corvanith::GameName::LevelManager>("Managers"); }
    // The first unlockable in the scene carrying that id (registered or not).
    Corvanith::GameName::UnlockableBase& Unlockable(std::string_view id);
};

class EconomyFixture : public gametest::WorldFixture<EconomyWorld> {
protected:
    EconomyWorld& Start(std::string_view sceneName = "Economy") { return WorldFixture::Start(sceneName); }
};

}  // namespace economytest
