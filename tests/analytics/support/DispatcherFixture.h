#pragma once
// A dispatcher test bed: settings loaded from a throwaway assets folder, and a wrapper that
// writes down every call it gets as one line of text.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "analytics/AnalyticsManager.h"
#include "analytics/AnalyticsSettings.h"
#include "analytics/AnalyticsTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/loop/Engine.h"
#include "support/TestFiles.h"

namespace analyticstest {

using namespace Corvanith::Analytics;

// Writes each wrapper call as "instantiate <id>", "progress <status> <level> [score]" or
// "design <name> [value]".
class RecordingWrapper : public IServiceAnalyticsWrapper {
public:
    std::vector<std::string> calls;

    void Instantiate(const std::optional<std::string>& customUserId) override {
        calls.push_back("instantiate " + customUserId.value_or("<none>"));
    }
    void SendProgressEvent(ServiceProgression status, const std::string& progress, std::optional<int> score) override {
        calls.push_back(std::string("progress ") + ProgressionName(status) + " " + progress +
                        (score ? " " + std::to_string(*score) : ""));
    }
    void SendDesignEvent(const std::string& eventName, std::optional<float> eventValue) override {
        std::string line = "design " + eventName;
        if (eventValue) line += " " + std::to_string(*eventValue);
        calls.push_back(line);
    }
};

// Keys of an analytics settings asset; nullptr leaves the field out of the asset.
struct SettingsKeys {
    const char* androidGame = "android-game-key";
    const char* androidSecret = "android-secret-key";
    const char* iosGame = "ignore";
    const char* iosSecret = "ignore";
    bool logging = true;
};

class DispatcherTest : public testing::Test {
protected:
    std::filesystem::path assets =
        testfiles::FreshFolder("analytics-dispatcher", testing::UnitTest::GetInstance()->current_test_info()->name());
    engine::Engine engine;
    std::shared_ptr<RecordingWrapper> wrapper = std::make_shared<RecordingWrapper>();

    void SetUp() override {
        RegisterAnalyticsTypes(engine::TypeRegistry::Global());
        engine.assets().SetRoot(assets);
        AnalyticsManager::ClearQueuedEvents();
    }
    void TearDown() override { AnalyticsManager::ClearQueuedEvents(); }

    // Settings with these keys, loaded as the game loads its asset.
    std::shared_ptr<const AnalyticsSettings> Settings(const SettingsKeys& keys = {}) {
        std::string fields = std::string(R"("_loggingEnabled": )") + (keys.logging ? "true" : "false");
        const auto add = [&fields](const char* name, const char* value) {
            if (value) fields += std::string(", \"") + name + "\": \"" + value + "\"";
        };
        add("_serviceAndroidGameKey", keys.androidGame);
        add("_serviceAndroidSecretKey", keys.androidSecret);
        add("_serviceIosGameKey", keys.iosGame);
        add("_serviceIosSecretKey", keys.iosSecret);
        const std::string path = "Corvanith/Settings" + std::to_string(++settingsCount_);
        testfiles::WriteFile(assets / (path + ".json"), R"({"type": "AnalyticsSettings", "fields": {)" + fields + "}}");
        auto settings = engine.assets().Load<AnalyticsSettings>(path);
        EXPECT_TRUE(settings) << "the test's settings asset must load";
        return settings ? settings : std::make_shared<const AnalyticsSettings>();
    }

    // A dispatcher over settings with keys, talking to `wrapper`.
    std::unique_ptr<AnalyticsManager> Dispatcher(const SettingsKeys& keys = {}) {
        settingsKept_.push_back(Settings(keys));
        return std::make_unique<AnalyticsManager>(*settingsKept_.back(), wrapper);
    }

private:
    int settingsCount_ = 0;
    std::vector<std::shared_ptr<const AnalyticsSettings>> settingsKept_;
};

}  // namespace analyticstest
