// The data folder's lock: one holder at a time, the refusal names the holder, and a holder
// that dies (even by SIGKILL) leaves the folder free.
#include "engine/platform/DataFolderLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Yields an empty string when the file cannot be opened, so a missing lock file shows up as a
// failed comparison.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class PlatformDataFolderLockTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs this writable string, which
        // afterwards holds the real path.
        std::string pattern = (fs::temp_directory_path() / "stackworks-lock-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    fs::path LockFile() const { return folder_ / kDataFolderLockName; }
    std::string AlreadyRunning(long pid) const {
        return "already running on data folder '" + folder_.string() + "' (process " + std::to_string(pid) + ")";
    }

    fs::path folder_;
};

TEST_F(PlatformDataFolderLockTest, ASecondClaimIsRefusedUntilTheFirstIsReleased) {
    DataFolderClaim first = ClaimDataFolder(folder_);
    ASSERT_TRUE(first.lock) << first.error;
    EXPECT_TRUE(first.error.empty());
    EXPECT_EQ(ReadAll(LockFile()), std::to_string(::getpid()) + "\n") << "the holder writes its id";

    // A second open of the file is a second claimant, even in the same process.
    const DataFolderClaim second = ClaimDataFolder(folder_);
    EXPECT_FALSE(second.lock);
    EXPECT_TRUE(second.busy);
    EXPECT_EQ(second.error, AlreadyRunning(::getpid()));

    // Dropping the lock object alone frees the folder; first itself stays in scope.
    first.lock.reset();
    const DataFolderClaim third = ClaimDataFolder(folder_);
    EXPECT_TRUE(third.lock) << third.error;
}

TEST_F(PlatformDataFolderLockTest, AHolderKilledWithSigkillLeavesTheFolderFree) {
    // The pipe makes the parent wait until the child has tried its claim; without it the parent
    // could claim first.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must never leave this block, or it would go on running the test program as a
    // second copy.
    if (child == 0) {
        ::close(ready[0]);
        const DataFolderClaim claim = ClaimDataFolder(folder_);
        const char taken = claim.lock ? 'y' : 'n';
        if (::write(ready[1], &taken, 1) != 1) ::_exit(3);
        // pause returns after a handled signal, hence the loop; claim stays in scope and so keeps
        // the lock.
        for (;;) ::pause();  // holds the lock until it is killed
    }
    ::close(ready[1]);
    char taken = 0;
    // The parent's own write end is closed by now, so a child that dies early gives end of file
    // here and a failed assertion instead of an endless wait.
    ASSERT_EQ(::read(ready[0], &taken, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(taken, 'y');

    const DataFolderClaim whileAlive = ClaimDataFolder(folder_);
    EXPECT_FALSE(whileAlive.lock);
    EXPECT_TRUE(whileAlive.busy);
    EXPECT_EQ(whileAlive.error, AlreadyRunning(child));

    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    // kill only sends the signal. Waiting makes sure that the child has ended, and its open files
    // are closed, before the next claim.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    // The dead holder's id is still in the file; it must not matter.
    EXPECT_EQ(ReadAll(LockFile()), std::to_string(child) + "\n");
    const DataFolderClaim afterDeath = ClaimDataFolder(folder_);
    ASSERT_TRUE(afterDeath.lock) << afterDeath.error;
    EXPECT_EQ(ReadAll(LockFile()), std::to_string(::getpid()) + "\n") << "the new holder's id replaces the dead one's";
}

TEST_F(PlatformDataFolderLockTest, ALockFileLeftWithAStaleIdDoesNotBlock) {
    // The temporary stream closes at the end of the statement, so the text is written before the
    // claim. It is longer than a process id, so the exact comparison below also shows that nothing
    // of the old text remains.
    std::ofstream(LockFile()) << "999999999\nleft over from an old run\n";
    const DataFolderClaim claim = ClaimDataFolder(folder_);
    ASSERT_TRUE(claim.lock) << claim.error;
    EXPECT_EQ(ReadAll(LockFile()), std::to_string(::getpid()) + "\n");
}

TEST_F(PlatformDataFolderLockTest, ALinkOrFolderInPlaceOfTheLockFileIsRefusedAndNotFollowed) {
    const fs::path target = folder_ / "elsewhere";
    // The target does not exist, so an open that followed the link and created files would make it
    // appear.
    fs::create_symlink(target, LockFile());
    const DataFolderClaim link = ClaimDataFolder(folder_);
    EXPECT_FALSE(link.lock);
    // Not busy: no process holds the folder, the lock file itself is unusable.
    EXPECT_FALSE(link.busy);
    EXPECT_NE(link.error.find("cannot lock data folder '" + folder_.string() + "'"), std::string::npos) << link.error;
    EXPECT_NE(link.error.find("symbolic link"), std::string::npos) << link.error;
    EXPECT_FALSE(fs::exists(target)) << "the link's target is never created";

    fs::remove(LockFile());
    fs::create_directory(LockFile());
    const DataFolderClaim folder = ClaimDataFolder(folder_);
    EXPECT_FALSE(folder.lock);
    EXPECT_FALSE(folder.busy);
    EXPECT_NE(folder.error.find(LockFile().string()), std::string::npos) << folder.error;
}

TEST_F(PlatformDataFolderLockTest, AMissingFolderIsAnErrorNotALock) {
    const DataFolderClaim claim = ClaimDataFolder(folder_ / "missing");
    EXPECT_FALSE(claim.lock);
    EXPECT_FALSE(claim.busy);
    EXPECT_NE(claim.error.find("missing"), std::string::npos) << claim.error;
}

}  // namespace
}  // namespace engine
