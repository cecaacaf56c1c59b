#pragma once
// A fresh folder per test and a "SaveData" store over it, as the game opens it.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <vector>

#include "framework/save/SaveSystemJson.h"
#include "framework/save/SaveTestSupport.h"

namespace savetest {

class SaveStoreFixture : public testing::Test {
protected:
    using Store = Corvanith::Lite::Utils::SaveSystemJson;

    std::filesystem::path folder = FreshFolder(testing::UnitTest::GetInstance()->current_test_info()->name());
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    // Results the validity callback of the last OpenGame received.
    std::vector<bool> validity;

    Corvanith::Lite::Utils::SaveEnvironment Env() const { return TestEnvironment(folder, clock); }
    // The game's store: cooldown 1.0 s, hash on.
    std::unique_ptr<Store> OpenGame() {
        validity.clear();
        return std::make_unique<Store>(
            "SaveData", true, 1.0f, true, [this](bool valid) { validity.push_back(valid); }, Env());
    }
    std::filesystem::path SaveFile() const { return folder / "SaveData"; }
    std::filesystem::path HashFile() const { return folder / "SaveData_hash"; }
    // The save file as an ordered JSON object (member order kept).
    nlohmann::ordered_json FileJson(const std::filesystem::path& file) const {
        return nlohmann::ordered_json::parse(ReadFile(file));
    }
};

}  // namespace savetest
