// The game does not start when the save key file it is told to use cannot be read: every save
// would otherwise be hashed with the built-in key.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/support/RunGame.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

TEST(AppSaveKeyStartupTest, AMissingKeyFileStopsTheStartAndTouchesNoSave) {
    const std::string data = testsupport::FreshFolder("save-key-missing");
    const std::string keyFile = data + "/no-such-key";
    ::setenv("STACKWORKS_SAVE_KEY_FILE", keyFile.c_str(), 1);
    const auto run = testsupport::RunGame({"--headless", "--script", "-", "--data-dir", data}, "wait 1\n");
    ::unsetenv("STACKWORKS_SAVE_KEY_FILE");
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("The save key file '" + keyFile + "' named by STACKWORKS_SAVE_KEY_FILE does not exist"),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists(data + "/SaveData"));
    EXPECT_FALSE(fs::exists(data + "/Analytics"));
    EXPECT_TRUE(run.out.empty()) << run.out;
}

TEST(AppSaveKeyStartupTest, AReadableKeyFileStartsTheGame) {
    const std::string data = testsupport::FreshFolder("save-key-present");
    testfiles::WriteFile(data + "/key", "a-key-of-our-own\n");
    ::setenv("STACKWORKS_SAVE_KEY_FILE", (data + "/key").c_str(), 1);
    const auto run = testsupport::RunGame({"--headless", "--script", "-", "--data-dir", data}, "wait 6\n");
    ::unsetenv("STACKWORKS_SAVE_KEY_FILE");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::exists(data + "/SaveData"));
}

}  // namespace
