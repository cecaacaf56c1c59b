#pragma once
// The base of the zone tests: a fresh data folder, the log captured, and a world over the zone
// fixture assets started with the scene a test needs.

#include <filesystem>
#include <memory>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/log/ScopedLogCapture.h"
#include "game/economy/SaveFolder.h"
#include "game/zones/support/ZonesWorld.h"

namespace zonestest {

class ZonesFixture : public ::testing::Test {
protected:
    ZonesWorld& Start(std::string_view sceneName) {
        world_.reset();
        world_ = std::make_unique<ZonesWorld>(folder_);
        world_->Load(sceneName);
        return *world_;
    }
    ZonesWorld& World() { return *world_; }

    ~ZonesFixture() override {
        world_.reset();
        std::filesystem::remove_all(folder_);
    }

    engine::ScopedLogCapture log_;
    const std::filesystem::path folder_ = economytest::FreshDataFolder();
    std::unique_ptr<ZonesWorld> world_;
};

}  // namespace zonestest
