/*
 * Checks two steps of getting a data folder: choosing its path, and making sure that it exists and
 * can be written. Path choice runs on a table of flags and made-up environments, plus one test
 * against the real process environment. The folder tests work on disk below a temporary root of
 * their own and expect EnsureFolder to give no value on success and a message naming the folder on
 * failure.
 */
#include "engine/platform/DataFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

using Environment = std::map<std::string, std::string>;

// Holds its own copy of the map, so the lookup can outlive the argument. A name that is not in the
// map gives no value, which differs from an empty one.
EnvironmentLookup FakeEnvironment(const Environment& env) {
    return [env](const char* name) -> std::optional<std::string> {
        auto it = env.find(name);
        if (it == env.end()) {
            return std::nullopt;
        }
        return it->second;
    };
}

struct ResolveCase {
    const char* name;
    // No value means the flag was not given; an empty string is a separate case that must resolve
    // the same way.
    std::optional<std::string> flag;
    Environment env;
    fs::path expected;
};

TEST(PlatformDataFolderTest, ResolvesInPrecedenceOrder) {
    const Environment all{{"STACKWORKS_DATA_DIR", "/env/dir"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/pat"}};
    const ResolveCase cases[] = {
        {"flag wins over everything", "/flag/dir", all, "/flag/dir"},
        {"relative flag kept as given", "saves", all, "saves"},
        {"empty flag counts as unset", "", all, "/env/dir"},
        {"environment variable next", std::nullopt, all, "/env/dir"},
        {"empty environment variable skipped",
         std::nullopt,
         {{"STACKWORKS_DATA_DIR", ""}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/pat"}},
         "/xdg/stackworks"},
        {"XDG data home next", std::nullopt, {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/pat"}}, "/xdg/stackworks"},
        {"relative XDG data home ignored",
         std::nullopt,
         {{"XDG_DATA_HOME", "xdg"}, {"HOME", "/home/pat"}},
         "/home/pat/.local/share/stackworks"},
        {"empty XDG data home ignored",
         std::nullopt,
         {{"XDG_DATA_HOME", ""}, {"HOME", "/home/pat"}},
         "/home/pat/.local/share/stackworks"},
        {"home fallback", std::nullopt, {{"HOME", "/home/pat"}}, "/home/pat/.local/share/stackworks"},
        {"nothing set", std::nullopt, {}, "stackworks-data"},
        {"empty home", std::nullopt, {{"HOME", ""}}, "stackworks-data"},
    };
    for (const ResolveCase& c : cases) {
        EXPECT_EQ(ResolveDataFolder(c.flag, FakeEnvironment(c.env)), c.expected) << c.name;
    }
}

TEST(PlatformDataFolderTest, DefaultLookupReadsTheRealEnvironment) {
    // Changes the environment of the whole test process, so the variable is removed again below.
    // The check in between is an EXPECT, which lets the removal run even when it fails.
    ASSERT_EQ(::setenv("STACKWORKS_DATA_DIR", "/from/real/env", 1), 0);
    EXPECT_EQ(ResolveDataFolder(std::nullopt), fs::path("/from/real/env"));
    ::unsetenv("STACKWORKS_DATA_DIR");
    EXPECT_EQ(ReadEnvironment("STACKWORKS_DATA_DIR"), std::nullopt);
}

class PlatformEnsureFolderTest : public testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep tests that run in parallel apart; removing first clears
        // what an earlier run with the same id may have left.
        root_ = fs::temp_directory_path() / ("stackworks-datafolder-" + std::to_string(::getpid()) + "-" +
                                             testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override {
        // Gives the owner back full rights, since entries cannot be removed from a folder without
        // write permission.
        fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add);
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    fs::path root_;
};

TEST_F(PlatformEnsureFolderTest, CreatesNestedFolderThatIsWritable) {
    const fs::path folder = root_ / "a" / "b" / "stackworks";
    EXPECT_EQ(EnsureFolder(folder), std::nullopt);
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(EnsureFolder(folder), std::nullopt);  // Already there is fine.
    EXPECT_TRUE(fs::is_empty(folder));              // The write probe is cleaned up.
}

// A link planted where the write probe goes is removed, not written through: the file it points
// at keeps its bytes.
TEST_F(PlatformEnsureFolderTest, ALinkAtTheProbesNameIsNotWrittenThrough) {
    const fs::path folder = root_ / "stackworks";
    fs::create_directories(folder);
    const fs::path target = root_ / "someone-elses-file";
    std::ofstream(target) << "keep me";
    // The link takes the exact name the probe uses. Should that name change, the link would stay
    // behind and the emptiness check at the end would fail, so this line must change with it.
    fs::create_symlink(target, folder / (".write-test-" + std::to_string(static_cast<long>(::getpid()))));
    EXPECT_EQ(EnsureFolder(folder), std::nullopt);
    std::ifstream in(target);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, "keep me");
    EXPECT_TRUE(fs::is_empty(folder)) << "the link and the probe are gone";
}

TEST_F(PlatformEnsureFolderTest, PathBelowARegularFileFailsWithFolderName) {
    // Fails for every user, root included, unlike permission bits.
    std::ofstream(root_ / "file") << "x";
    const fs::path folder = root_ / "file" / "sub";
    const std::optional<std::string> error = EnsureFolder(folder);
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find(folder.string()), std::string::npos) << *error;
}

TEST_F(PlatformEnsureFolderTest, ExistingRegularFileIsNotAFolder) {
    const fs::path file = root_ / "data";
    std::ofstream(file) << "x";
    const std::optional<std::string> error = EnsureFolder(file);
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find(file.string()), std::string::npos) << *error;
}

TEST_F(PlatformEnsureFolderTest, ReadOnlyFolderIsReportedNotWritable) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permission bits do not stop root; covered by the regular-file case";
    }
    const fs::path folder = root_ / "readonly";
    fs::create_directories(folder);
    // Replaces all permission bits: the owner may list and enter but not write, so neither the
    // probe nor sub can be created.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    // Both results are collected before the rights are restored and before any assertion, so a
    // failing ASSERT cannot skip the restore.
    const std::optional<std::string> existing = EnsureFolder(folder);
    const std::optional<std::string> below = EnsureFolder(folder / "sub");
    fs::permissions(folder, fs::perms::owner_all);

    ASSERT_TRUE(existing.has_value());
    EXPECT_NE(existing->find(folder.string()), std::string::npos) << *existing;
    EXPECT_NE(existing->find("not writable"), std::string::npos) << *existing;
    ASSERT_TRUE(below.has_value());
    EXPECT_NE(below->find((folder / "sub").string()), std::string::npos) << *below;
}

}  // namespace
}  // namespace engine
