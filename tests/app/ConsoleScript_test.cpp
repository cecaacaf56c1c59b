// The script's `console` command on the shipped game: properties printed as JSON lines, the
// save wipe reaching the game's own save file, and the refusals (no developer mode, an
// unknown option) ending the run before anything more is done.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/support/RunGame.h"
#include "support/TestFiles.h"

namespace {

using nlohmann::json;

// The "-" makes the game read its script from standard input, which is where RunGame's second
// argument goes.
std::vector<std::string> Headless(const std::string& dataDir, bool dev) {
    std::vector<std::string> args{"--headless", "--script", "-", "--data-dir", dataDir};
    if (dev) args.push_back("--dev");
    return args;
}

// Every line of standard output has to be JSON, or the parse throws and the test fails. A run that
// printed nothing gives an empty vector, which the callers' at(0) turns into an exception.
std::vector<json> Lines(const std::string& out) {
    std::vector<json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
}

// Reads the file afresh on each call, so what it returns is the state left by the last finished
// run on that folder.
json SaveFile(const std::string& data) { return json::parse(testfiles::ReadFile(data + "/SaveData")); }

TEST(AppConsoleScriptTest, PrintsThePropertiesAsOneJsonLineEach) {
    const auto run = testsupport::RunGame(Headless(testsupport::FreshFolder("console-props"), true),
                                          "wait 6\nconsole VersionNumber\nconsole BuildNumber\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 2u) << run.out;
    EXPECT_EQ(lines[0]["console"], "VersionNumber");
    ASSERT_TRUE(lines[0]["value"].is_string());
    EXPECT_FALSE(lines[0]["value"].get<std::string>().empty());
    EXPECT_EQ(lines[1]["console"], "BuildNumber");
    EXPECT_TRUE(lines[1]["value"].is_number_integer());
}

TEST(AppConsoleScriptTest, RemoveAllSavedDataWipesTheGamesSaveAndTheNextStartHasNoMoney) {
    const std::string data = testsupport::FreshFolder("console-wipe");
    // Two presses of M on a fresh save bring 200, at 100 a press; the last test presses once and
    // finds 100.
    const auto earn = testsupport::RunGame(Headless(data, true), "wait 6\nkey M\nframes 2\nkey M\nframes 2\ndump\n");
    ASSERT_EQ(earn.status, 0) << earn.err;
    ASSERT_EQ(Lines(earn.out).at(0)["money"], 200);
    // The save keeps its values as strings, while the dump prints money as a number.
    ASSERT_EQ(SaveFile(data)["Money"], "200");

    const auto wipe = testsupport::RunGame(Headless(data, true), "wait 6\nconsole RemoveAllSavedData\n");
    ASSERT_EQ(wipe.status, 0) << wipe.err;
    EXPECT_EQ(Lines(wipe.out).at(0), (json{{"console", "RemoveAllSavedData"}, {"ran", true}}));
    // The printed "ran" alone would not show that the wipe reached a save, so the log and then the
    // file are checked too.
    EXPECT_EQ(wipe.err.find("Save system not found"), std::string::npos) << wipe.err;
    const json save = SaveFile(data);
    // Only the save's own two entries, _timestamp and _v, may be left; a size of 2 rules out Money
    // and anything else.
    EXPECT_EQ(save.size(), 2u) << save.dump();
    EXPECT_TRUE(save.contains("_timestamp"));
    EXPECT_EQ(save["_v"], "0");

    // A new process on the same folder shows that the wipe outlasts the run that made it.
    const auto next = testsupport::RunGame(Headless(data, false), "wait 6\ndump\n");
    ASSERT_EQ(next.status, 0) << next.err;
    EXPECT_EQ(Lines(next.out).at(0)["money"], 0);
}

// The name serves twice, in the data folder's name and in the test's, so it must be unique among
// the cases. The message is any part of the expected error text.
struct Refusal {
    const char* name;
    bool dev;
    const char* option;
    const char* message;
};

class AppConsoleRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(AppConsoleRefusal, FailsTheRunAtThatLineAndRunsNothingAfterIt) {
    const Refusal& c = GetParam();
    const std::string data = testsupport::FreshFolder(std::string("console-") + c.name);
    const std::string script = "wait 6\nkey M\nframes 2\nconsole " + std::string(c.option) + "\ndump\n";
    const auto run = testsupport::RunGame(Headless(data, c.dev), script);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // The dump is the one command here that would print after the refusal, so empty output means
    // the script stopped there.
    EXPECT_TRUE(run.out.empty()) << "the dump after the refused line ran: " << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AppConsoleRefusal,
    ::testing::Values(
        Refusal{"player", false, "RemoveAllSavedData",
                "line 4: console RemoveAllSavedData: the console needs developer mode (--dev)"},
        Refusal{"player-property", false, "VersionNumber", "the console needs developer mode (--dev)"},
        Refusal{"unknown", true, "RemoveEverything",
                "line 4: console RemoveEverything: no such console option; there are VersionNumber, BuildNumber, "
                "RemoveAllSavedData"}),
    [](const auto& info) {
        std::string name = info.param.name;
        // GoogleTest does not accept a dash in a parameter name: "player-property" becomes
        // "playerproperty".
        std::erase(name, '-');
        return name;
    });

TEST(AppConsoleScriptTest, AWipeRefusedOutsideDeveloperModeKeepsTheSave) {
    const std::string data = testsupport::FreshFolder("console-kept");
    const auto earn = testsupport::RunGame(Headless(data, true), "wait 6\nkey M\nframes 2\n");
    ASSERT_EQ(earn.status, 0) << earn.err;
    const auto refused = testsupport::RunGame(Headless(data, false), "wait 6\nconsole RemoveAllSavedData\n");
    EXPECT_EQ(refused.status, 1);
    // Only Money is compared: the 100 from the single key press must still be there.
    EXPECT_EQ(SaveFile(data)["Money"], "100");
}

}  // namespace
