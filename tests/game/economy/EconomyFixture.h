#pragma once
// The base of the economy tests: a fresh data folder, the log captured (console silenced), and
// a world over the fixture assets that a test starts with the scene it needs.

#include <filesystem>
#include <memory>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/log/ScopedLogCapture.h"
#include "game/economy/EconomyWorld.h"
#include "game/economy/SaveFolder.h"

namespace economytest {

class EconomyFixture : public ::testing::Test {
protected:
    // Starts a run over the data folder with the scene loaded (ending the previous run first).
    EconomyWorld& Start(std::string_view sceneName = "Economy") {
        world_.reset();
        world_ = std::make_unique<EconomyWorld>(folder_);
        world_->Load(sceneName);
        return *world_;
    }
    // Ends the current run (the engine and its scenes are gone afterwards).
    void Stop() { world_.reset(); }
    EconomyWorld& World() { return *world_; }

    ~EconomyFixture() override {
        world_.reset();
        std::filesystem::remove_all(folder_);
    }

    engine::ScopedLogCapture log_;
    const std::filesystem::path folder_ = FreshDataFolder();
    std::unique_ptr<EconomyWorld> world_;
};

}  // namespace economytest
