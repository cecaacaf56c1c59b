// The headless script language: what each line parses to, and the first bad line's message.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Script.h"

namespace {

using Kind = app::ScriptCommand::Kind;

// A fresh stream for each call makes line numbers start at 1 for each script.
app::ParsedScript Parse(const std::string& text) {
    std::istringstream in(text);
    return app::ParseScript(in);
}

TEST(AppScriptTest, ParsesEveryCommandAndSkipsBlanksAndComments) {
    const auto s = Parse("# intro\n\nwait 6\nframes 3   # three frames\nkey M\nkey escape\ndump\nquit\n");
    ASSERT_TRUE(s.error.empty()) << s.error;
    // Fatal on purpose: the checks below index the vector and would read past its end if a command
    // were lost.
    ASSERT_EQ(s.commands.size(), 6u);
    EXPECT_EQ(s.commands[0].kind, Kind::Wait);
    EXPECT_FLOAT_EQ(s.commands[0].seconds, 6.0f);
    EXPECT_EQ(s.commands[0].line, 3);
    EXPECT_EQ(s.commands[1].kind, Kind::Frames);
    EXPECT_EQ(s.commands[1].frames, 3);
    EXPECT_EQ(s.commands[2].key, engine::Key::M);
    EXPECT_EQ(s.commands[3].key, engine::Key::Escape);
    EXPECT_EQ(s.commands[4].kind, Kind::Dump);
    EXPECT_EQ(s.commands[5].kind, Kind::Quit);
}

// `error` is the entire message, compared for equality, so a change of wording in the parser has
// to be repeated here.
struct BadLine {
    const char* script;
    const char* error;
};

class AppScriptBadLine : public ::testing::TestWithParam<BadLine> {};

// One bad line voids the whole script: in "dump\njump 3\n" the valid dump before the mistake is
// dropped too, so a caller can't run half of a script.
TEST_P(AppScriptBadLine, StopsWithTheLineNumberAndNoCommands) {
    const auto s = Parse(GetParam().script);
    EXPECT_EQ(s.error, GetParam().error);
    EXPECT_TRUE(s.commands.empty());
}

// Numbers fail in two ways. Those that can't be read get the short message: 1e999 overflows a
// double, and 9223372036854775808 is one more than a signed 64-bit integer holds. Those that can
// be read but are too large also get the limit: 1e30 seconds, or 9223372036854775807 frames. 86401
// and 86400001 are the first values past their limits. Comments are cut before arguments are
// counted, so `click   # nothing` fails just like a bare `click`.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppScriptBadLine,
    ::testing::Values(BadLine{"dump\njump 3\n", "line 2: unknown command \"jump\""},
                      BadLine{"wait\n", "line 1: \"wait\" takes 1 argument"},
                      BadLine{"wait soon\n", "line 1: bad number of seconds \"soon\""},
                      BadLine{"wait -1\n", "line 1: bad number of seconds \"-1\""},
                      BadLine{"wait 1e999\n", "line 1: bad number of seconds \"1e999\""},
                      BadLine{"# c\nframes 2.5\n", "line 2: bad frame count \"2.5\""},
                      // A day of game time at most: a longer wait is a slip that never ends.
                      BadLine{"dump\nwait 1e30\n", "line 2: bad number of seconds \"1e30\": more than 86400 (24 "
                                                   "hours of game time)"},
                      BadLine{"wait 86401\n", "line 1: bad number of seconds \"86401\": more than 86400 (24 hours "
                                              "of game time)"},
                      BadLine{"frames 9223372036854775807\n", "line 1: bad frame count \"9223372036854775807\": "
                                                              "more than 86400000 frames"},
                      BadLine{"frames 86400001\n", "line 1: bad frame count \"86400001\": more than 86400000 "
                                                   "frames"},
                      BadLine{"frames 9223372036854775808\n", "line 1: bad frame count \"9223372036854775808\""},
                      BadLine{"input 1 0 1e30\n", "line 1: bad number of seconds \"1e30\": more than 86400 (24 "
                                                  "hours of game time)"},
                      BadLine{"key Hyper\n", "line 1: unknown key \"Hyper\""},
                      BadLine{"dump now\n", "line 1: \"dump\" takes 0 arguments"},
                      BadLine{"move 3\n", "line 1: \"move\" takes 2 arguments"},
                      BadLine{"move 3 north\n", "line 1: bad point \"3 north\""},
                      BadLine{"move nan 0\n", "line 1: bad point \"nan 0\""},
                      BadLine{"input 1 0\n", "line 1: \"input\" takes 3 arguments"},
                      BadLine{"input 1 x 2\n", "line 1: bad direction \"1 x\""},
                      BadLine{"input 1 0 -2\n", "line 1: bad number of seconds \"-2\""},
                      BadLine{"click\n", "line 1: \"click\" takes the name or path of a button"},
                      BadLine{"click   # nothing\n", "line 1: \"click\" takes the name or path of a button"},
                      BadLine{"click Shop//Buy\n", "line 1: bad button path \"Shop//Buy\": a part between slashes "
                                                   "is empty"},
                      BadLine{"dump\nclick /Shop\n", "line 2: bad button path \"/Shop\": a part between slashes is "
                                                     "empty"},
                      BadLine{"console\n", "line 1: \"console\" takes the name of a console option"},
                      BadLine{"console # none\n", "line 1: \"console\" takes the name of a console option"},
                      BadLine{"dump\nconsole Remove All\n", "line 2: \"console\" takes 1 argument"}));

// The longest wait and frame count still pass, to the frame.
TEST(AppScriptTest, ADayOfWaitingIsTheLongestThatPasses) {
    // Both limits are inclusive, and the third argument of `input` shares the one for `wait`: 24 *
    // 3600 = 86400 seconds. The frame limit is a thousand times that number.
    const auto s = Parse("wait 86400\nframes 86400000\ninput 0 1 86400\n");
    ASSERT_TRUE(s.error.empty()) << s.error;
    ASSERT_EQ(s.commands.size(), 3u);
    EXPECT_FLOAT_EQ(s.commands[0].seconds, 86400.0f);
    EXPECT_EQ(s.commands[1].frames, 86400000);
    EXPECT_FLOAT_EQ(s.commands[2].seconds, 86400.0f);
}

// A script file: read and checked whole, and errors name the file.
TEST(AppScriptTest, ReadsAFileAndRefusesAFolderOrAMissingFile) {
    // mkdtemp overwrites the X's in place, so it needs a writable string, and the folder's path
    // can be taken from `pattern` only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "stackworks-script-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder = pattern;
    // Each stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the script is read.
    std::ofstream(folder / "good.txt") << "wait 1\ndump\n";
    std::ofstream(folder / "bad.txt") << "dump\nwalk\n";
    struct Case {
        std::string path;
        std::size_t commands;
        std::string error;
    };
    // The table is built at run time because the messages contain the random folder name. An error
    // inside a script is prefixed with the file's path and keeps its line number; a path that
    // can't be read has no line to name. bad.txt yields 0 commands although its first line is
    // valid.
    const Case cases[] = {
        {(folder / "good.txt").string(), 2, ""},
        {(folder / "bad.txt").string(), 0, (folder / "bad.txt").string() + ": line 2: unknown command \"walk\""},
        {folder.string(), 0, "cannot read script \"" + folder.string() + "\": is a folder"},
        {(folder / "missing.txt").string(), 0, "cannot read script \"" + (folder / "missing.txt").string() + "\""},
    };
    for (const Case& c : cases) {
        const auto s = app::ReadScriptFile(c.path);
        EXPECT_EQ(s.error, c.error) << c.path;
        EXPECT_EQ(s.commands.size(), c.commands) << c.path;
    }
    // The checks in the loop are non-fatal, so a mismatch still reaches this cleanup.
    std::filesystem::remove_all(folder);
}

// The blanks before the comment are trimmed and the option's capitals are kept, so the target can
// be compared exactly with a name.
TEST(AppScriptTest, ParsesConsoleWithTheOptionsName) {
    const auto s = Parse("wait 1\nconsole RemoveAllSavedData   # wipe\n");
    ASSERT_TRUE(s.error.empty()) << s.error;
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[1].kind, Kind::Console);
    EXPECT_EQ(s.commands[1].target, "RemoveAllSavedData");
    EXPECT_EQ(s.commands[1].line, 2);
}

// The first two numbers land in x and z for both commands, a point for `move` and a direction for
// `input`. They may be negative, whereas the seconds that follow a direction may not.
TEST(AppScriptTest, ParsesSteeringCommands) {
    const auto s = Parse("move -2.5 4\ninput 0 -1 1.5\n");
    ASSERT_TRUE(s.error.empty()) << s.error;
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[0].kind, Kind::Move);
    EXPECT_FLOAT_EQ(s.commands[0].x, -2.5f);
    EXPECT_FLOAT_EQ(s.commands[0].z, 4.0f);
    EXPECT_EQ(s.commands[1].kind, Kind::Input);
    EXPECT_FLOAT_EQ(s.commands[1].x, 0.0f);
    EXPECT_FLOAT_EQ(s.commands[1].z, -1.0f);
    EXPECT_FLOAT_EQ(s.commands[1].seconds, 1.5f);
    EXPECT_EQ(s.commands[1].line, 2);
}

// Words are not counted here as they are for `console`, where a second word is an error: "Upgrade
// 1" keeps its inner space. Blanks after `click` and before the comment are still trimmed.
TEST(AppScriptTest, ClickTakesTheRestOfTheLineAsTheButtonsNameOrPath) {
    const auto s = Parse("click  Shop/Upgrades/Upgrade 1/Buy  # the first entry\nclick Close\n");
    ASSERT_TRUE(s.error.empty()) << s.error;
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[0].kind, Kind::Click);
    EXPECT_EQ(s.commands[0].target, "Shop/Upgrades/Upgrade 1/Buy") << "spaces inside names kept, the comment dropped";
    EXPECT_EQ(s.commands[1].target, "Close");
    EXPECT_EQ(s.commands[1].line, 2);
}

}  // namespace
