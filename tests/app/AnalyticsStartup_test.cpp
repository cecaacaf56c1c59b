// A start-up of the shipped level starts the local analytics service once: its record holds one
// initialise line, and the configured keys appear neither there nor in any log.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/support/RunGame.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

// The leak check cuts twelve characters out of each key from index 4, so a key needs at least 16
// of them: these have 22 and 25. Keep the two values different, since a failure message tells them
// apart only by their text.
constexpr const char* GameKey = "a1b2c3d4e5f6GAMEKEYxyz";
constexpr const char* SecretKey = "SECRETKEY9876543210secret";

// Parses the record line by line. A line that is not valid JSON, a blank one included, makes the
// parse throw and so fails the calling test; the newline at the end of the file adds no entry.
std::vector<nlohmann::json> EventLines(const std::string& dataDir) {
    std::vector<nlohmann::json> out;
    std::istringstream text(testfiles::ReadFile(dataDir + "/AnalyticsEvents.jsonl"));
    for (std::string line; std::getline(text, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

// The shipped assets with analytics keys (and its log lines) switched on.
std::string AssetsWithKeys() {
    // Works on a copy, as the settings file is rewritten below and the shipped assets must stay as
    // they are.
    const fs::path assets = testsupport::FreshFolder("analytics-assets");
    fs::copy(STACKWORKS_TEST_FIXTURES "/../../assets", assets, fs::copy_options::recursive);
    nlohmann::json settings = nlohmann::json::parse(testfiles::ReadFile(assets / "Corvanith/AnalyticsSettings.json"));
    // Both platforms get the same pair, so the lengths the test expects hold whichever platform's
    // fields the run reads.
    for (const char* platform : {"Android", "Ios"}) {
        settings["fields"][std::string("service") + platform + "GameKey"] = GameKey;
        settings["fields"][std::string("service") + platform + "SecretKey"] = SecretKey;
    }
    // With logging left off, finding no key in the log would prove little.
    settings["fields"]["loggingEnabled"] = true;
    testfiles::WriteFile(assets / "Corvanith/AnalyticsSettings.json", settings.dump(2));
    return assets.string();
}

TEST(AppAnalyticsStartupTest, TheShippedLevelStartsTheServiceOnceWithoutKeys) {
    const std::string data = testsupport::FreshFolder("analytics-shipped");
    const auto run = testsupport::RunGame({"--headless", "--script", "-", "--data-dir", data}, "wait 6\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = EventLines(data);
    // An assertion that stops the test, because the checks below index the first line.
    ASSERT_EQ(lines.size(), 1u) << "one initialise at start-up, no user id";
    EXPECT_EQ(lines[0]["call"], "initialize");
    EXPECT_EQ(lines[0]["gameKey"]["given"], false) << "the shipped settings hold no keys";
    EXPECT_FALSE(lines[0].contains("userId"));
}

TEST(AppAnalyticsStartupTest, ConfiguredKeysReachTheServiceButNoLogOrRecord) {
    const std::string data = testsupport::FreshFolder("analytics-keys");
    const auto run = testsupport::RunGame(
        {"--headless", "--script", "-", "--data-dir", data, "--assets", AssetsWithKeys()}, "wait 6\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = EventLines(data);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["gameKey"]["given"], true);
    // The record gives a key's length, not its text, so a match (22 here, 25 for the secret) is
    // the sign that the whole key arrived.
    EXPECT_EQ(lines[0]["gameKey"]["length"], std::string(GameKey).size());
    EXPECT_EQ(lines[0]["secretKey"]["length"], std::string(SecretKey).size());

    const std::string log = testfiles::ReadFile(data + "/stackworks.log");
    // An empty log would pass every search below.
    ASSERT_FALSE(log.empty()) << "the run writes its log file";
    const std::string record = testfiles::ReadFile(data + "/AnalyticsEvents.jsonl");
    for (const char* key : {GameKey, SecretKey}) {
        // The first element spells out std::pair so that the list's type can be deduced; the
        // others are converted to it.
        for (const auto& [where, text] :
             {std::pair{"log file", log}, {"stderr", run.err}, {"stdout", run.out}, {"record", record}}) {
            EXPECT_EQ(text.find(key), std::string::npos) << key << " in " << where;
            // A part of a key is as bad as the whole.
            EXPECT_EQ(text.find(std::string(key).substr(4, 12)), std::string::npos) << key << " in " << where;
        }
    }
}

}  // namespace
