// The headless demo (the game started without a display or a script) speaks to a player: a
// summary of the round read from the game, no dump lines, and only problems on the console;
// the full log still goes to the log file.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>
#include <string>

#include "app/support/RunGame.h"
#include "app/support/ShippedScripts.h"
#include "support/TestFiles.h"

namespace {

using testsupport::RunGame;

// The number after `label` on its summary line; -1 when the line is missing.
long long SummaryValue(const std::string& out, const std::string& label) {
    std::smatch m;
    if (!std::regex_search(out, m, std::regex("\n  " + label + " +([0-9]+)"))) return -1;
    return std::stoll(m[1]);
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(AppHeadlessDemoTest, SummarisesTheRoundInsteadOfPrintingDumpsAndLogLines) {
    const std::string data = testsupport::FreshFolder("demo-summary");
    const auto demo = RunGame({"--headless", "--data-dir", data}, "");
    ASSERT_EQ(demo.status, 0) << demo.err;
    // The same script with its dumps, on a fresh save of its own: the summary tells its end.
    const auto scripted = testsupport::PlayShippedScript("demo", testsupport::FreshFolder("demo-scripted"));
    ASSERT_EQ(scripted.status, 0) << scripted.err;
    const auto dumps = testsupport::DumpLines(scripted.out);
    ASSERT_FALSE(dumps.empty());
    const auto& last = dumps.back();

    EXPECT_EQ(demo.out.find('{'), std::string::npos) << "no dump lines:\n" << demo.out;
    const long long seconds = std::llround(last["time"].get<double>());
    EXPECT_NE(demo.out.find("Headless demo: " + std::to_string(seconds / 60) + ":" + (seconds % 60 < 10 ? "0" : "") +
                            std::to_string(seconds % 60) + " of game time played"),
              std::string::npos)
        << demo.out;
    ASSERT_GT(last["money"].get<int>(), 0) << "the demo earns money (it starts with none)";
    EXPECT_EQ(SummaryValue(demo.out, "money earned"), last["money"].get<int>()) << demo.out;
    EXPECT_NE(demo.out.find("areas unlocked  0 of " + std::to_string(last["unlockables"].size())), std::string::npos)
        << demo.out;

    // Each sale is logged once: the count in the file is the summary's.
    const std::string log = testfiles::ReadFile(data + "/stackworks.log");
    const std::size_t sales = Count(log, "Selling item");
    EXPECT_GT(sales, 0u);
    EXPECT_EQ(SummaryValue(demo.out, "items sold"), static_cast<long long>(sales)) << demo.out;
    EXPECT_NE(demo.out.find(data + "/stackworks.log"), std::string::npos) << "says where the log is";
    EXPECT_NE(demo.out.find("xvfb-run -a "), std::string::npos) << "says how to see the game";

    EXPECT_EQ(demo.err.find("[info]"), std::string::npos) << demo.err;
    EXPECT_NE(Count(log, "[info]"), 0u);
}

// A warning still reaches the console in the demo: here a demo script that asks for a
// screenshot, which the headless game skips with a warning.
TEST(AppHeadlessDemoTest, WarningsStillReachTheConsole) {
    const std::string assets = testsupport::FreshFolder("demo-assets") + "/assets";
    std::filesystem::copy(testsupport::ShippedAssets(), assets, std::filesystem::copy_options::recursive);
    testfiles::WriteFile(assets + "/scripts/demo.txt", "wait 1\nscreenshot shot.png\n");
    const auto demo =
        RunGame({"--headless", "--data-dir", testsupport::FreshFolder("demo-warning"), "--assets", assets}, "");
    EXPECT_EQ(demo.status, 0) << demo.err;
    EXPECT_NE(demo.err.find("[warning] line 2: no window to take a screenshot of"), std::string::npos) << demo.err;
    EXPECT_EQ(demo.err.find("[info]"), std::string::npos) << demo.err;
    std::filesystem::remove_all(std::filesystem::path(assets).parent_path());
}

}  // namespace
