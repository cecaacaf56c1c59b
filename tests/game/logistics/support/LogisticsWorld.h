#pragma once
// The logistics tests' world: the game over the logistics fixture assets, plus crates made from
// the scene's item catalogue.

#include <filesystem>

#include "game/data/ItemType.h"
#include "game/logistics/Transportable.h"
#include "game/support/GameWorld.h"
#include "game/support/WorldFixture.h"

namespace logisticstest {

class LogisticsWorld : public gametest::GameWorld {
public:
    explicit LogisticsWorld(const std::filesystem::path& dataFolder) : GameWorld("logistics", dataFolder) {}

    // A crate carrying the catalogue record of `type` (value and sellable flag from the catalogue).
    Corvanith::GameName::Transportable& SpawnItem(DataObjects::ItemType type);
};

using LogisticsFixture = gametest::WorldFixture<LogisticsWorld>;

}  // namespace logisticstest
