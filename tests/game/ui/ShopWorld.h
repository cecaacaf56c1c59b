#pragma once
// The shop tests' world: the game over the ui fixture (managers, two unlockables, the shop
// panel with four upgrade and three buyable entries, the money labels, a stack with its fill
// label and two popups).

#include <filesystem>
#include <string_view>

#include "game/support/GameWorld.h"
#include "game/support/WorldFixture.h"

namespace uitest {

class ShopWorld : public gametest::GameWorld {
public:
    explicit ShopWorld(const std::filesystem::path& dataFolder) : GameWorld("ui", dataFolder) {}
};

using ShopFixture = gametest::WorldFixture<ShopWorld>;

}  // namespace uitest
