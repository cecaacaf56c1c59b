// The local analytics service: one JSON line per call in the data folder, reached through the
// wrapper, and never a key in the clear.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "analytics/AnalyticsService.h"
#include "analytics/SHA256Util.h"
#include "analytics/ServiceAnalyticsWrapper.h"
#include "analytics/support/DispatcherFixture.h"
#include "engine/log/ScopedLogCapture.h"

namespace analyticstest {
namespace {

// Parses each line on its own, as the format requires. A malformed line makes parse throw, which
// fails the calling test.
std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::istringstream text(testfiles::ReadFile(file));
    for (std::string line; std::getline(text, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

using ServiceTest = DispatcherTest;

TEST_F(ServiceTest, TheDispatchersEventsBecomeOneLineEachWithoutTheKeys) {
    const auto settings = Settings({"GAMEKEY-0123456789", "SECRET-abcdefghijklmnop", "IOS-GAME", "IOS-SECRET"});
    AnalyticsService service(assets / "data", settings.get());
    std::filesystem::create_directories(assets / "data");
    AnalyticsManager dispatcher(*settings, std::make_shared<ServiceAnalyticsWrapper>(&service));
    // These two events are raised before initialisation, so they wait in the queue. In the file
    // they come after setCustomId and initialize and before "valued", which makes five lines.
    dispatcher.OnGameCompleted(3.9f, std::nullopt);
    dispatcher.OnCustomEvent("plain");
    dispatcher.CorvanithInitialize(true, "user-7");
    dispatcher.OnCustomEvent("valued", 2.5f);
    EXPECT_TRUE(service.IsInitialized());

    const std::filesystem::path file = assets / "data" / "AnalyticsEvents.jsonl";
    const auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 5u) << testfiles::ReadFile(file);
    EXPECT_EQ(lines[0]["call"], "setCustomId");
    EXPECT_EQ(lines[0]["userId"], "user-7");
    EXPECT_EQ(lines[1]["call"], "initialize");
    EXPECT_EQ(lines[1]["platform"], "Android") << "the Android keys are the ones read";
    // A key is recorded only by its length and the first 8 hex digits of its hash: "GAMEKEY-" and
    // ten digits make 18 characters. The secret key has 7 + 16 = 23.
    EXPECT_EQ(
        lines[1]["gameKey"],
        (nlohmann::json{
            {"given", true}, {"length", 18}, {"sha256Prefix", SHA256Util::Hash("GAMEKEY-0123456789").substr(0, 8)}}));
    EXPECT_EQ(lines[1]["secretKey"]["length"], 23);
    // The whole object is compared, so an extra field would fail too. The missing level is written
    // as "game" and the score 3.9 as 3. The event was queued before the start, yet it carries the
    // user id and initialized as true, because it is written when the queue drains.
    EXPECT_EQ(lines[2], (nlohmann::json{{"call", "progression"},
                                        {"status", 2},
                                        {"statusName", "Complete"},
                                        {"progression", "game"},
                                        {"score", 3},
                                        {"initialized", true},
                                        {"userId", "user-7"}}));
    EXPECT_EQ(lines[3]["eventId"], "plain");
    EXPECT_FALSE(lines[3].contains("value"));
    EXPECT_EQ(lines[4]["eventId"], "valued");
    EXPECT_DOUBLE_EQ(lines[4]["value"].get<double>(), 2.5);

    const std::string text = testfiles::ReadFile(file);
    // Each fragment is the start of a key and would show up if that key were written in full. The
    // hash prefixes are lowercase hex and cannot match by chance.
    for (const char* key : {"GAMEKEY", "SECRET-", "IOS-"}) EXPECT_EQ(text.find(key), std::string::npos) << key;
}

TEST_F(ServiceTest, WithoutKeysTheServiceStillRecordsThatNoneWasGiven) {
    // The iOS keys are set, yet both keys must be recorded as not given, because only the Android
    // pair is read.
    SettingsKeys keys{"ignore", "ignore", "IOS-GAME", "IOS-SECRET"};
    const auto settings = Settings(keys);
    AnalyticsService service(assets, settings.get());
    service.Initialize();
    // Called on the service directly, with no score and no user id set, so the line must leave
    // both fields out.
    service.AddProgressionEvent(ServiceProgression::Start, "1");
    const auto lines = Lines(assets / "AnalyticsEvents.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["gameKey"], (nlohmann::json{{"given", false}}));
    EXPECT_EQ(lines[0]["secretKey"], (nlohmann::json{{"given", false}}));
    EXPECT_FALSE(lines[1].contains("score"));
    EXPECT_FALSE(lines[1].contains("userId"));
}

TEST_F(ServiceTest, AnUnwritableFolderLogsOneErrorAndCarriesOn) {
    // A file in place of the parent folder makes each write fail. Three calls follow, but only one
    // error may be logged.
    testfiles::WriteFile(assets / "file", "x");
    const auto settings = Settings();
    AnalyticsService service(assets / "file" / "sub", settings.get());
    engine::ScopedLogCapture log;
    service.Initialize();
    service.AddDesignEvent("a", std::nanf(""));
    service.AddDesignEvent("b");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("AnalyticsEvents.jsonl", engine::LogLevel::Error));
    EXPECT_FALSE(log.Contains("android-"));
}

// JSON has no number for NaN or infinity, and the library would write null for them, so they are
// stored as the strings checked here.
TEST_F(ServiceTest, ANonFiniteValueIsKeptAsText) {
    AnalyticsService service(assets, Settings().get());
    service.AddDesignEvent("nan", std::nanf(""));
    service.AddDesignEvent("inf", -std::numeric_limits<float>::infinity());
    const auto lines = Lines(assets / "AnalyticsEvents.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["value"], "NaN");
    EXPECT_EQ(lines[1]["value"], "-Infinity");
    // The service was never initialised, yet the event is still written and marked as such.
    EXPECT_EQ(lines[0]["initialized"], false);
}

}  // namespace
}  // namespace analyticstest
