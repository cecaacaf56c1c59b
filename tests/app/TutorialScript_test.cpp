// The shipped level's tutorial played headless through the player's own input (walking and a
// click): from a fresh save to the flag in the save file, and a game quit halfway that resumes
// at the first unfinished step on its next start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/support/ShippedScripts.h"
#include "support/TestFiles.h"

namespace {

using nlohmann::json;
using testsupport::DumpLines;
using testsupport::PlayShippedScript;

// The steps of the shipped tutorial in teaching order, as the level lists them.
const std::vector<std::string> kSteps = {"cash",    "generator",  "belt",         "delivery",
                                         "express", "crate_feed", "shop_opening", "shop"};
// The steps a dump can catch on show: the shop opening is done in the physics step it appears.
const std::vector<std::string> kShownSteps = {"cash", "generator", "belt", "delivery", "express", "crate_feed", "shop"};

// The ids of the steps on show in the dumps, each once, in the order they came up.
std::vector<std::string> StepsSeen(const std::vector<json>& dumps) {
    std::vector<std::string> seen;
    for (const json& d : dumps) {
        const json& current = d["ftue"]["current"];
        if (!current.is_null() && (seen.empty() || seen.back() != current["id"])) seen.push_back(current["id"]);
    }
    return seen;
}

// The names of the tutorial hints on the screen in a dump.
std::vector<std::string> Hints(const json& dump) {
    std::vector<std::string> hints;
    for (const json& label : dump["labels"]) {
        const std::string name = label["name"];
        if (name.ends_with(" Hint")) hints.push_back(name);
    }
    return hints;
}

// The saved step states, parsed from their JSON text in the save file.
json SavedSteps(const std::string& data) {
    const json save = json::parse(testfiles::ReadFile(data + "/SaveData"));
    return json::parse(save["SavedFTUEStates"].get<std::string>());
}

// A start of the game on `data` that only lets the level come up.
testsupport::GameRun Restart(const std::string& data) {
    return testsupport::RunGame({"--headless", "--script", "-", "--data-dir", data}, "wait 6\ndump\n");
}

TEST(AppTutorialScript, TheWholeTutorialFromAFreshSaveStoresTheFlagAndNeverShowsAgain) {
    const std::string data = testsupport::FreshFolder("tutorial");
    const auto run = PlayShippedScript("tutorial", data);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<json> dumps = DumpLines(run.out);
    ASSERT_FALSE(dumps.empty());

    EXPECT_EQ(StepsSeen(dumps), kShownSteps) << "one step at a time, in teaching order";
    for (const json& d : dumps) {
        const bool onShow = !d["ftue"]["current"].is_null();
        EXPECT_EQ(Hints(d).size(), onShow ? 1u : 0u)
            << "one hint with the step on show, none between steps, at " << d["time"];
    }
    EXPECT_EQ(dumps[1]["ftue"]["current"]["id"], "generator");
    EXPECT_EQ(dumps[1]["camera"]["follow"], "Generator Step") << "the generator step zooms onto the generator";

    const json& last = dumps.back();
    EXPECT_TRUE(last["ftue"]["completed"]);
    for (const char* area : {"express_sales", "crate_feed", "shop_zone"})
        EXPECT_EQ(last["unlockables"][area], "Unlocked") << area << " was bought on the way";
    const json save = json::parse(testfiles::ReadFile(data + "/SaveData"));
    EXPECT_EQ(save["FTUECompleted"], "true");
    const json states = SavedSteps(data);
    for (const std::string& id : kSteps) EXPECT_EQ(states[id], 1) << id << " saved as done";

    const auto again = Restart(data);
    ASSERT_EQ(again.status, 0) << again.err;
    const json restarted = DumpLines(again.out).back();
    EXPECT_TRUE(restarted["ftue"]["current"].is_null()) << "a finished tutorial shows no step";
    EXPECT_TRUE(restarted["ftue"]["completed"]);
    EXPECT_TRUE(Hints(restarted).empty());
    EXPECT_NE(again.err.find("<color=yellow> Tutorial Completed </color>"), std::string::npos);
}

TEST(AppTutorialScript, AGameQuitHalfwayResumesAtTheFirstUnfinishedStep) {
    const std::string data = testsupport::FreshFolder("tutorial-halfway");
    const auto run = PlayShippedScript("tutorial-halfway", data);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<json> dumps = DumpLines(run.out);
    ASSERT_FALSE(dumps.empty());
    EXPECT_EQ(dumps.back()["ftue"]["current"]["id"], "delivery") << "quit with the delivery step on show";
    const json states = SavedSteps(data);
    for (std::size_t i = 0; i < kSteps.size(); ++i) EXPECT_EQ(states[kSteps[i]], i < 3 ? 1 : 0) << kSteps[i];
    const json save = json::parse(testfiles::ReadFile(data + "/SaveData"));
    EXPECT_FALSE(save.contains("FTUECompleted"));

    const auto again = Restart(data);
    ASSERT_EQ(again.status, 0) << again.err;
    const json restarted = DumpLines(again.out).back();
    EXPECT_EQ(restarted["ftue"]["current"], json({{"index", 3}, {"id", "delivery"}}));
    EXPECT_FALSE(restarted["ftue"]["completed"]);
    EXPECT_EQ(Hints(restarted), std::vector<std::string>{"Delivery Hint"});
    EXPECT_NE(again.err.find("<color=yellow> showing item </color>3"), std::string::npos);
    EXPECT_EQ(restarted["money"], dumps.back()["money"]) << "the tutorial cash is not handed out twice";
}

}  // namespace
