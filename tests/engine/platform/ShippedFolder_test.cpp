// The folders the game ships with are found from the running executable: the installed layout
// beside bin/, the source tree only for a program inside its build tree, an override before
// both; anything else is an error that names where the game looked.
#include "engine/platform/ShippedFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/platform/ExecutablePath.h"
#include "support/TestFiles.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// <tmp>/installed/{bin/stackworks, share/stackworks/assets}, <tmp>/build/app/stackworks
// (a build tree with its own install below it), <tmp>/build-other/app/stackworks (a folder
// whose name starts like the build tree's) and <tmp>/source/assets.
class ShippedFolderLookup : public ::testing::Test {
protected:
    ShippedFolderLookup() : top_(testfiles::FreshFolder("engine-platform", "shipped")) {
        for (const char* program : {"installed/bin/stackworks", "build/app/stackworks", "build/prefix/bin/stackworks",
                                    "build-other/app/stackworks", "moved/bin/stackworks"})
            testfiles::WriteFile(top_ / program, "");
        for (const char* folder :
             {"installed/share/stackworks/assets", "build/prefix/share/stackworks/assets", "source/assets"})
            fs::create_directories(top_ / folder);
    }

    ShippedFolderQuery Query(const char* program, const char* override = "") const {
        return {"assets", override, top_ / program, top_ / "build", top_ / "source/assets"};
    }

    const fs::path top_;
};

struct FoundCase {
    const char* name;
    const char* program;
    const char* override;
    const char* expected;  // below the test's folder, or as it is when absolute
};

TEST_F(ShippedFolderLookup, FindsTheFolderInOrderOfPrecedence) {
    const FoundCase cases[] = {
        {"the installed layout", "installed/bin/stackworks", "", "installed/share/stackworks/assets"},
        {"a program in the build tree reads the source tree", "build/app/stackworks", "", "source/assets"},
        {"an install inside the build tree reads its own copy", "build/prefix/bin/stackworks", "",
         "build/prefix/share/stackworks/assets"},
        {"the override wins over the installed layout", "installed/bin/stackworks", "/chosen/assets", "/chosen/assets"},
        {"the override wins where nothing would be found", "moved/bin/stackworks", "/chosen/assets", "/chosen/assets"},
    };
    for (const FoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ShippedFolder found = FindShippedFolder(Query(c.program, c.override));
        EXPECT_EQ(found.error, "");
        EXPECT_EQ(found.path, fs::path(c.expected).is_absolute() ? fs::path(c.expected) : top_ / c.expected);
    }
}

TEST_F(ShippedFolderLookup, AMovedProgramNeverFallsBackOnTheSourceTree) {
    for (const char* program : {"moved/bin/stackworks", "build-other/app/stackworks"}) {
        SCOPED_TRACE(program);
        const ShippedFolder found = FindShippedFolder(Query(program));
        EXPECT_TRUE(found.path.empty()) << found.path;
        // The message names the program and where it looked, and not the source tree.
        const fs::path looked = InstalledFolder(top_ / program, "assets");
        EXPECT_NE(found.error.find("no assets folder"), std::string::npos) << found.error;
        EXPECT_NE(found.error.find((top_ / program).string()), std::string::npos) << found.error;
        EXPECT_NE(found.error.find(looked.string()), std::string::npos) << found.error;
        EXPECT_EQ(found.error.find("source/assets"), std::string::npos) << found.error;
    }
}

TEST_F(ShippedFolderLookup, TheBuildTreesMissingSourceFolderIsNamedToo) {
    fs::remove(top_ / "source/assets");
    const ShippedFolder found = FindShippedFolder(Query("build/app/stackworks"));
    EXPECT_TRUE(found.path.empty());
    EXPECT_NE(found.error.find((top_ / "build/share/stackworks/assets").string()), std::string::npos) << found.error;
    EXPECT_NE(found.error.find((top_ / "source/assets").string()), std::string::npos) << found.error;
}

TEST_F(ShippedFolderLookup, AnUnknownProgramLocationIsAnErrorUnlessOverridden) {
    ShippedFolderQuery query = Query("installed/bin/stackworks");
    query.executable.reset();
    EXPECT_TRUE(FindShippedFolder(query).path.empty());
    EXPECT_NE(FindShippedFolder(query).error.find("unknown"), std::string::npos) << FindShippedFolder(query).error;
    query.override = "/assets";
    EXPECT_EQ(FindShippedFolder(query).path, "/assets");
}

// Sets an environment variable for one scope, restoring what was there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The test program itself runs from the build tree, so the asset database's default is the
// source tree's folder, found through the real executable's path.
TEST(AssetDatabaseRoot, DefaultsToTheSourceTreeFromTheBuildTreeAndYieldsToOverrides) {
    ASSERT_TRUE(ExecutablePath().has_value());
    EXPECT_TRUE(fs::exists(*ExecutablePath()));
    {
        const ScopedEnv unset("STACKWORKS_ASSETS_DIR", nullptr);
        const AssetDatabase assets;
        EXPECT_EQ(assets.RootProblem(), "");
        EXPECT_EQ(assets.Root(), fs::path(STACKWORKS_DEFAULT_ASSETS_DIR));
    }
    {
        const ScopedEnv set("STACKWORKS_ASSETS_DIR", "/from/the/environment");
        const AssetDatabase assets;
        EXPECT_EQ(assets.RootProblem(), "");
        EXPECT_EQ(assets.Root(), fs::path("/from/the/environment"));
    }
}

// An empty variable counts as unset, as with the game's other settings.
TEST(AssetDatabaseRoot, AnEmptyVariableIsNoOverride) {
    const ScopedEnv empty("STACKWORKS_ASSETS_DIR", "");
    const AssetDatabase assets;
    EXPECT_EQ(assets.RootProblem(), "");
    EXPECT_EQ(assets.Root(), fs::path(STACKWORKS_DEFAULT_ASSETS_DIR));
}

}  // namespace
}  // namespace engine
