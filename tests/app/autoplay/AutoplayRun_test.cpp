// The autoplay player on the shipped level, from a fresh save: it finishes the tutorial and
// buys every area within the level's pacing, the save then holds it all, and a run with a fixed
// seed plays the same game twice, down to the bytes of its balancing report.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/support/ReportFiles.h"
#include "app/support/ShippedScripts.h"
#include "support/TestFiles.h"

namespace {

using nlohmann::json;
using testsupport::RunGame;
using testsupport::TempFolder;

// The game time of each "autoplay M:SS.ss <what>" line, by what it says.
std::map<std::string, double> Milestones(const std::string& out) {
    std::map<std::string, double> at;
    std::istringstream lines(out);
    for (std::string text; std::getline(lines, text);) {
        std::istringstream words(text);
        std::string tag, clock, what;
        if (!(words >> tag >> clock) || tag != "autoplay" || clock.find(':') == std::string::npos) continue;
        std::getline(words >> std::ws, what);
        const double minutes = std::stod(clock.substr(0, clock.find(':')));
        at.emplace(what, minutes * 60.0 + std::stod(clock.substr(clock.find(':') + 1)));
    }
    return at;
}

// The dump lines among the autoplay's own lines.
std::vector<json> DumpLines(const std::string& out) {
    std::vector<json> dumps;
    std::string::size_type start = 0;
    while (start < out.size()) {
        const auto end = out.find('\n', start);
        const std::string text = out.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!text.empty() && text.front() == '{') dumps.push_back(json::parse(text));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return dumps;
}

// One autoplay run to the end of the level, shared by the checks on it.
class AppAutoplayLevel : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        data_ = new std::string(TempFolder("autoplay-data"));
        run_ = new testsupport::GameRun(RunGame({"--headless", "--autoplay", "--data-dir", *data_}, ""));
    }
    static void TearDownTestSuite() {
        delete run_;
        delete data_;
    }
    static std::string* data_;
    static testsupport::GameRun* run_;
};
std::string* AppAutoplayLevel::data_ = nullptr;
testsupport::GameRun* AppAutoplayLevel::run_ = nullptr;

TEST_F(AppAutoplayLevel, FinishesTheTutorialAndBuysEverythingWithinThePacing) {
    ASSERT_EQ(run_->status, 0) << run_->err.substr(0, 2000);
    const auto at = Milestones(run_->out);
    ASSERT_TRUE(at.count("tutorial finished")) << run_->out;
    ASSERT_TRUE(at.count("everything unlocked")) << run_->out;
    EXPECT_LE(at.at("tutorial finished"), 5 * 60.0);
    EXPECT_LE(at.at("everything unlocked"), 25 * 60.0);
    // The level is not over in a few minutes either: the areas pace the middle of the game.
    EXPECT_GE(at.at("everything unlocked"), 15 * 60.0);
    EXPECT_LT(at.at("tutorial finished"), at.at("everything unlocked"));
}

TEST_F(AppAutoplayLevel, LeavesASaveWithEveryAreaUnlockedAndTheTutorialDone) {
    ASSERT_EQ(run_->status, 0) << run_->err.substr(0, 2000);
    const std::vector<json> dumps = DumpLines(run_->out);
    ASSERT_FALSE(dumps.empty());
    const json& last = dumps.back()["unlockables"];
    ASSERT_FALSE(last.empty());
    const json save = json::parse(testfiles::ReadFile(*data_ + "/SaveData"));
    EXPECT_EQ(save.value("FTUECompleted", ""), "true");
    const json states = json::parse(save.value("UnlockableStates", "{}"));
    for (const auto& [id, state] : last.items()) {
        EXPECT_EQ(state, "Unlocked") << id;
        ASSERT_TRUE(states.contains(id)) << id << " is not in the save";
        EXPECT_EQ(states[id], 0) << id << " is saved as not unlocked";  // 0: Unlocked
    }
    EXPECT_EQ(states.size(), last.size());
}

TEST_F(AppAutoplayLevel, SaysEachUnlockOnce) {
    ASSERT_EQ(run_->status, 0) << run_->err.substr(0, 2000);
    const std::vector<json> dumps = DumpLines(run_->out);
    ASSERT_FALSE(dumps.empty());
    for (const auto& [id, state] : dumps.back()["unlockables"].items()) {
        const std::string said = "unlocked " + id + "\n";
        std::size_t n = 0;
        for (auto p = run_->out.find(said); p != std::string::npos; p = run_->out.find(said, p + 1)) ++n;
        EXPECT_EQ(n, 1u) << id;
    }
}

// The same seed and frame time give the same play: the same lines and the same report bytes.
TEST(AppAutoplayReport, IsTheSameFromRunToRunForAFixedSeed) {
    std::vector<std::string> reports, outs;
    for (int i = 0; i < 2; ++i) {
        const std::string report = TempFolder("autoplay-report") + "/r";
        const auto run = RunGame({"--headless", "--autoplay", "--minutes", "6", "--seed", "7", "--data-dir",
                                  TempFolder("autoplay-seed"), "--report", report},
                                 "");
        ASSERT_EQ(run.status, 0) << run.err.substr(0, 2000);
        outs.push_back(run.out);
        reports.push_back(testfiles::ReadFile(report + "/report.csv") + testfiles::ReadFile(report + "/unlocks.csv"));
    }
    EXPECT_FALSE(reports[0].empty());
    EXPECT_NE(reports[0].find("unlock,"), std::string::npos) << "the run unlocked nothing";
    EXPECT_EQ(reports[0], reports[1]);
    EXPECT_EQ(outs[0], outs[1]);
}

}  // namespace
