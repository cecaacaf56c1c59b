#pragma once
// One run of the game over the logistics fixture assets: an engine with a fresh data folder and
// a fixture scene loaded and composed, driven frame by frame by the test.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/loop/Engine.h"
#include "game/support/GameWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/data/ItemType.h"
#include "game/logistics/Transportable.h"

namespace logisticstest {

class LogisticsWorld : public gametest::GameWorld {
public:
    explicit LogisticsWorld(const std::filesystem::path& dataFolder) : GameWorld("logistics", dataFolder) {}

    // One frame of 1/60 s (or `dt`).
    void Frame(double dt = 1.0 / 60.0) { engine_->Frame(dt); }
    // Frames of 1/60 s until `seconds` of game time have passed.
    void RunFor(double seconds) { engine_->RunFor(seconds, 1.0 / 60.0); }
    float Now() const { return engine_->time().time; }

    // A copy of a fixture template in the active scene, woken.
    engine::GameObject& Spawn(std::string_view templatePath);
    // A crate carrying the catalogue record of `type` (value and sellable flag from the catalogue).
    Corvanith::GameName::Transportable& SpawnItem(DataObjects::ItemType type);
};

}  // namespace logisticstest
