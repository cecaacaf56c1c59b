#pragma once
// One run of the game over the zone fixture assets: an engine with a fresh data folder and a
// fixture scene loaded and composed, driven frame by frame by the test.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/loop/Engine.h"
#include "game/support/GameWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace zonestest {

class ZonesWorld : public gametest::GameWorld {
public:
    // The zone fixture assets, with the stand-in belt registered.
    explicit ZonesWorld(const std::filesystem::path& dataFolder);

    // One frame of `dt` seconds.
    void Frame(double dt = 1.0 / 60.0) { engine_->Frame(dt); }
    // Frames of 1/60 s until `seconds` of game time have passed.
    void RunFor(double seconds) { engine_->RunFor(seconds, 1.0 / 60.0); }
};

}  // namespace zonestest
