#pragma once
// Base of the scene-driven belt tests: a fresh data folder, the log captured, and a belt world
// started with the fixture scene a test needs.

#include <filesystem>
#include <memory>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/log/ScopedLogCapture.h"
#include "game/belts/support/BeltWorld.h"
#include "game/economy/SaveFolder.h"

namespace belttest {

class BeltFixture : public ::testing::Test {
protected:
    BeltWorld& Start(std::string_view sceneName) {
        world_ = std::make_unique<BeltWorld>(folder_);
        world_->Load(sceneName);
        return *world_;
    }
    ~BeltFixture() override {
        world_.reset();
        std::filesystem::remove_all(folder_);
    }

    engine::ScopedLogCapture log_;
    const std::filesystem::path folder_ = economytest::FreshDataFolder();
    std::unique_ptr<BeltWorld> world_;
};

}  // namespace belttest
