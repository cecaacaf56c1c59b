// The game binary copied out of its build tree: with no assets beside it, it stops with an
// error naming where it looked (never reading the source tree behind the user's back), and
// --assets or STACKWORKS_ASSETS_DIR still choose the folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "app/support/RunGame.h"
#include "app/support/ShippedScripts.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

// A copy of the built binary is placed in a temporary tree and started through the shell, so that
// its environment and flags can be chosen for each run. Output and errors go to files beside the
// copy and are read back once it ends. Quote makes a path a single shell word: it wraps the text
// in single quotes and turns an inner quote into '\'', so it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// <tmp>/moved/bin/stackworks, a copy of the built game.
class MovedGame : public ::testing::Test {
protected:
    MovedGame() : top_(testsupport::FreshFolder("moved-game")), program_(top_ + "/moved/bin/stackworks") {
        // copy_file does not create missing folders, so moved/bin has to exist first.
        fs::create_directories(fs::path(program_).parent_path());
        fs::copy_file(STACKWORKS_BINARY, program_);
        fs::permissions(program_, fs::perms::owner_all);
    }
    ~MovedGame() override { fs::remove_all(top_); }

    // Runs the copy with `environment` ("NAME=value ..." or "") and the script "wait 6, dump".
    testsupport::GameRun Run(const std::string& environment, const std::string& args) {
        const std::string out = top_ + "/out.txt", err = top_ + "/err.txt";
        // env -u drops any value inherited from the tester's shell before the given assignments
        // apply, so only the test decides the variable. The environment and args texts go in
        // unquoted because they may hold several words; callers quote the paths inside them.
        const std::string command = "printf 'wait 6\\ndump\\n' | env -u STACKWORKS_ASSETS_DIR " + environment + " " +
                                    Quote(program_) + " --headless --script - --data-dir " + Quote(data_) + " " + args +
                                    " > " + Quote(out) + " 2> " + Quote(err);
        const int raw = std::system(command.c_str());
        // system returns a wait status, not the exit code itself. The code of a pipeline is that
        // of its last command, here the game; -1 marks a shell that did not exit normally.
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, testfiles::ReadFile(out), testfiles::ReadFile(err)};
    }

    // Members are initialised in the order they are declared: program_ and data_ are both built
    // from top_, so it must stay first.
    const std::string top_, program_;
    const std::string data_ = top_ + "/data";
};

TEST_F(MovedGame, WithoutAssetsBesideItStopsNamingWhereItLooked) {
    const auto run = Run("", "");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("stackworks: error: no assets folder"), std::string::npos) << run.err;
    // The place searched is relative to the program: from moved/bin up one level, then
    // share/stackworks/assets.
    EXPECT_NE(run.err.find(top_ + "/moved/share/stackworks/assets"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--assets"), std::string::npos) << "says how to choose one: " << run.err;
    EXPECT_FALSE(fs::exists(data_)) << "it stops before touching the data folder";
}

struct OverrideCase {
    const char* name;
    std::string environment, args;
};

TEST_F(MovedGame, TheFlagAndTheVariableChooseTheAssets) {
    const std::string shipped = Quote(testsupport::ShippedAssets());
    // In the last case the variable names a folder that does not exist, so the run can succeed
    // only if the flag wins.
    const OverrideCase cases[] = {
        {"--assets", "", "--assets " + shipped},
        {"STACKWORKS_ASSETS_DIR", "STACKWORKS_ASSETS_DIR=" + shipped, ""},
        {"--assets over the variable", "STACKWORKS_ASSETS_DIR=" + Quote(top_ + "/nothing"), "--assets " + shipped},
    };
    for (const OverrideCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is built once for the whole test, so the cases share data_. Removing it
        // means the log line checked below was written by this case.
        fs::remove_all(data_);
        const auto run = Run(c.environment, c.args);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(nlohmann::json::parse(run.out)["scene"], "Main");
        EXPECT_NE(testfiles::ReadFile(data_ + "/stackworks.log").find("assets from " + testsupport::ShippedAssets()),
                  std::string::npos);
    }
}

}  // namespace
