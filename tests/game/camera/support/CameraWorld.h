#pragma once
// The camera tests' world: the game over the camera fixture assets.

#include <filesystem>

#include "game/support/GameWorld.h"
#include "game/support/WorldFixture.h"

namespace cameratest {

class CameraWorld : public gametest::GameWorld {
public:
    explicit CameraWorld(const std::filesystem::path& dataFolder) : GameWorld("camera", dataFolder) {}
};

using CameraFixture = gametest::WorldFixture<CameraWorld>;

}  // namespace cameratest
