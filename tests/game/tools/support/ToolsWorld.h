#pragma once
// The developer tools' world: the game over the tools fixture (spawners, a model swap).

#include <filesystem>

#include "game/support/GameWorld.h"

namespace toolstest {

class ToolsWorld : public gametest::GameWorld {
public:
    explicit ToolsWorld(const std::filesystem::path& dataFolder) : GameWorld("tools", dataFolder) {}
};

}  // namespace toolstest
