#pragma once
// The base of the scene-driven game tests: a fresh data folder (removed afterwards), the log
// captured with the console silenced, and a world of the test area's kind that a test starts
// with the fixture scene it needs. Starting again over the same folder is a restart.

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/log/ScopedLogCapture.h"
#include "game/support/SaveFolder.h"

namespace gametest {

template <class WorldType>
class WorldFixture : public ::testing::Test {
protected:
    ~WorldFixture() override {
        world_.reset();
        std::filesystem::remove_all(folder_);
    }

    // Starts a run over the data folder with the scene loaded (ending the previous run first).
    WorldType& Start(std::string_view sceneName) {
        world_.reset();
        world_ = std::make_unique<WorldType>(folder_);
        world_->Load(sceneName);
        return *world_;
    }
    // Ends the current run (the engine and its scenes are gone afterwards).
    void Stop() { world_.reset(); }
    WorldType& World() { return *world_; }

    // Captured log lines with exactly that message, at that level or at any.
    std::size_t LogCount(std::string_view message, std::optional<engine::LogLevel> level = std::nullopt) const {
        std::size_t n = 0;
        for (const engine::LogRecord& r : log_.Records()) n += r.message == message && (!level || r.level == *level);
        return n;
    }

    engine::ScopedLogCapture log_;
    const std::filesystem::path folder_ = FreshDataFolder();
    std::unique_ptr<WorldType> world_;
};

}  // namespace gametest
