#pragma once
// The zone tests' world: the game over the zone fixture assets, with the stand-in belt
// registered.

#include <filesystem>

#include "game/support/GameWorld.h"
#include "game/support/WorldFixture.h"

namespace zonestest {

class ZonesWorld : public gametest::GameWorld {
public:
    explicit ZonesWorld(const std::filesystem::path& dataFolder);
};

using ZonesFixture = gametest::WorldFixture<ZonesWorld>;

}  // namespace zonestest
