#pragma once
// The base of the logistics tests: a fresh data folder, the log captured, and a world over the
// logistics fixture assets started with the scene a test needs.

#include <filesystem>
#include <memory>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/log/ScopedLogCapture.h"
#include "game/economy/SaveFolder.h"
#include "game/logistics/support/LogisticsWorld.h"

namespace logisticstest {

class LogisticsFixture : public ::testing::Test {
protected:
    LogisticsWorld& Start(std::string_view sceneName) {
        world_.reset();
        world_ = std::make_unique<LogisticsWorld>(folder_);
        world_->Load(sceneName);
        return *world_;
    }
    LogisticsWorld& World() { return *world_; }

    ~LogisticsFixture() override {
        world_.reset();
        std::filesystem::remove_all(folder_);
    }

    engine::ScopedLogCapture log_;
    const std::filesystem::path folder_ = economytest::FreshDataFolder();
    std::unique_ptr<LogisticsWorld> world_;
};

}  // namespace logisticstest
