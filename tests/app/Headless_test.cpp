// The game binary run headless: the start-up reaches the main scene, runs are reproducible,
// and broken input ends the run with a clear message and a non-zero status.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/support/RunGame.h"
#include "support/TestFiles.h"

namespace {

using testsupport::RunGame;

// These tests play short scripts through the game binary and check its exit status, standard
// output and standard error separately. The common arguments come first and a test's own are
// appended, so a repeated flag such as "--script" is met after the default one, and the bad-input
// cases rely on that later value being used. "--script -" makes the game read the text handed to
// RunGame as its script. Tests ask for data folders under different names, so a save written by
// one run does not become the start of another.
std::vector<std::string> Headless(const std::string& dataDir, std::vector<std::string> more = {}) {
    std::vector<std::string> args{"--headless", "--script", "-", "--data-dir", dataDir};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST(AppHeadlessTest, SixSecondsInTheMainSceneIsActive) {
    const auto run = RunGame(Headless(testsupport::FreshFolder("six")), "wait 6\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // The whole output is parsed as one JSON document, so a second dump or a stray line of text
    // would make parse throw and fail the test.
    const auto dump = nlohmann::json::parse(run.out);
    EXPECT_EQ(dump["scene"], "Main");
    // Without --dt a frame lasts 1/60 s, so "wait 6" comes to 6 * 60 = 360 frames.
    EXPECT_EQ(dump["frame"], 360);
    EXPECT_DOUBLE_EQ(dump["time"].get<double>(), 6.0);
}

TEST(AppHeadlessTest, StandardOutputHoldsOnlyTheDumpLines) {
    const auto run = RunGame(Headless(testsupport::FreshFolder("lines")), "dump\nwait 1\ndump\nquit\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    int count = 0;
    // accept reports malformed text as false instead of throwing, so a bad line is printed and
    // counting goes on to the end.
    for (std::string line; std::getline(lines, line); ++count) EXPECT_TRUE(nlohmann::json::accept(line)) << line;
    EXPECT_EQ(count, 2) << "quit ends the run before the third dump";
}

TEST(AppHeadlessTest, TwoRunsWithTheSameSeedAndScriptGiveTheSameDumps) {
    const std::string script = "frames 7\ndump\nkey M\nwait 2.5\ndump\nwait 4\ndump\n";
    // The two runs need separate folders: in a shared one the second would start from whatever the
    // first had saved, and its dumps could differ for that reason.
    const auto a = RunGame(Headless(testsupport::FreshFolder("a"), {"--seed", "9"}), script);
    const auto b = RunGame(Headless(testsupport::FreshFolder("b"), {"--seed", "9"}), script);
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    // Two empty outputs would also compare equal, so this makes sure something was dumped.
    EXPECT_FALSE(a.out.empty());
}

TEST(AppHeadlessTest, DeveloperModeMKeyAddsMoneyAndSavesIt) {
    const std::string data = testsupport::FreshFolder("dev");
    // The six seconds bring the game to the main scene before the first key. Three presses at 100
    // each give the 300 expected below, with two frames run after each press.
    const std::string script = "wait 6\nkey M\nframes 2\nkey M\nframes 2\nkey M\nframes 2\ndump\n";
    const auto run = RunGame(Headless(data, {"--dev"}), script);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(nlohmann::json::parse(run.out)["money"], 300);
    const auto save = nlohmann::json::parse(testfiles::ReadFile(data + "/SaveData"));
    // The save holds the amount as a JSON string while the dump holds a number, hence "300" here
    // and 300 above.
    EXPECT_EQ(save["Money"], "300");
    EXPECT_TRUE(std::filesystem::exists(data + "/SaveData_hash"));
}

TEST(AppHeadlessTest, WithoutDeveloperModeTheShortcutsDoNothing) {
    const std::string data = testsupport::FreshFolder("nodev");
    const auto run = RunGame(Headless(data), "wait 6\nkey M\nframes 2\nkey K\nframes 2\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(nlohmann::json::parse(run.out)["money"], 0);
    // With exceptions turned off, text that is not JSON parses to a discarded value, for which
    // contains returns false. The check therefore passes for a save without the key as well as for
    // one that holds no JSON.
    EXPECT_FALSE(nlohmann::json::parse(testfiles::ReadFile(data + "/SaveData"), nullptr, false).contains("Money"));
}

// One refused run: the flags added after the common ones, the script, the exact exit status, and a
// piece of text that standard error must contain.
struct BadRun {
    std::vector<std::string> extra;
    std::string script;
    int status;
    const char* message;
};

class AppHeadlessBadInput : public ::testing::TestWithParam<BadRun> {};

TEST_P(AppHeadlessBadInput, EndsWithAMessageAndANonZeroStatus) {
    const BadRun& c = GetParam();
    const auto run = RunGame(Headless(testsupport::FreshFolder("bad"), c.extra), c.script);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // Several scripts open with a valid "dump", so empty output shows that the script is checked
    // as a whole before its first command runs.
    EXPECT_TRUE(run.out.empty()) << "nothing ran before the bad line was found";
}

// Status 2 stands for a bad command line or script, and status 1 for assets that cannot be loaded.
// The frame count is the largest signed 64-bit integer and 1e30 is a valid double, so both are
// refused for their size, not their spelling. STACKWORKS_TEST_FIXTURES has to be a string literal,
// because it is joined to its neighbours at compile time.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppHeadlessBadInput,
    ::testing::Values(BadRun{{}, "dump\nwalk 3\n", 2, "script error: line 2: unknown command \"walk\""},
                      BadRun{{"--dt", "-1"}, "dump\n", 2, "--dt needs a number of seconds"},
                      BadRun{{"--bogus"}, "dump\n", 2, "unknown option \"--bogus\""},
                      BadRun{{"--data-dir", ""}, "dump\n", 2, "--data-dir needs a folder, got \"\""},
                      BadRun{{"--script", STACKWORKS_TEST_FIXTURES},
                             "dump\n",
                             2,
                             "script error: cannot read script \"" STACKWORKS_TEST_FIXTURES "\": is a folder"},
                      BadRun{{}, "dump\nwait 1e30\n", 2, "script error: line 2: bad number of seconds \"1e30\""},
                      BadRun{{}, "frames 9223372036854775807\n", 2, "script error: line 1: bad frame count"},
                      BadRun{{"--assets", "/nonexistent/stackworks-assets"}, "dump\n", 1, "build.json"}));

TEST(AppHeadlessTest, AnUnwritableDataFolderIsReportedAndTheGameStillRuns) {
    // A regular file is placed where a parent folder would be needed, so "file/sub" cannot be
    // created whatever rights the user running the tests has.
    const std::string base = testsupport::FreshFolder("unwritable");
    { std::ofstream(base + "/file") << "x"; }
    const auto run = RunGame(Headless(base + "/file/sub"), "wait 6\ndump\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("progress will not be saved"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("\"Main\""), std::string::npos);
}

// Every folder under fixtures/broken is a whole assets folder whose bootstrap scene is broken;
// its expected.txt holds text the error must contain (file, object, field).
TEST(AppHeadlessTest, BrokenSceneFilesAreRefusedNamingFileObjectAndField) {
    const std::filesystem::path root = STACKWORKS_TEST_FIXTURES "/broken";
    // Iterating over a missing folder would throw, so this stops first with a readable failure.
    ASSERT_TRUE(std::filesystem::is_directory(root));
    for (const auto& entry : std::filesystem::directory_iterator(root)) {
        // Adds the folder's name to each failure inside the loop, which would otherwise not tell
        // which broken scene it came from.
        SCOPED_TRACE(entry.path().filename().string());
        const auto run = RunGame(Headless(testsupport::FreshFolder("broken"), {"--assets", entry.path().string()}),
                                 "wait 1\ndump\n");
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.out.empty());
        EXPECT_NE(run.err.find("stackworks: error: "), std::string::npos) << run.err;
        std::ifstream expected(entry.path() / "expected.txt");
        // A fixture without expected.txt ends the whole test here, leaving the remaining folders
        // unvisited.
        ASSERT_TRUE(expected) << "missing expected.txt";
        for (std::string line; std::getline(expected, line);) {
            // An empty string is found in any text, so a blank line would check nothing.
            if (line.empty()) continue;
            EXPECT_NE(run.err.find(line), std::string::npos) << "want: " << line << "\ngot: " << run.err;
        }
    }
}

}  // namespace
