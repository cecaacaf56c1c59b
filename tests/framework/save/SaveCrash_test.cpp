// Crash safety: a child process writes "Money" with Force in a loop and is killed with SIGKILL
// at random moments. After every kill the save file must be complete and hold the value of the
// last finished write or of the one in progress. The test binary itself is the child: started
// with STACKWORKS_SAVE_CRASH_DIR set, it runs the writer loop before any test.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "engine/log/Log.h"
#include "framework/save/SaveFileFormat.h"
#include "framework/save/SaveKeySetting.h"
#include "framework/save/SaveSystemJson.h"
#include "framework/save/SaveTestSupport.h"

namespace savetest {
namespace {

using Corvanith::Lite::Utils::ParseSaveFile;
using Corvanith::Lite::Utils::SaveEnvironment;
using Corvanith::Lite::Utils::SaveMode;
using Corvanith::Lite::Utils::SaveSystemJson;

constexpr const char* ChildFolderVariable = "STACKWORKS_SAVE_CRASH_DIR";
// The first descriptor after the standard three; the parent places the pipe's write end here
// before it starts the child.
constexpr int ReportFd = 3;

// Sends the whole line in one unbuffered write. What has been written stays in the pipe after the
// process is killed, so the parent can still read it.
void Report(char tag, long long value) {
    const std::string line = tag + std::to_string(value) + "\n";
    (void)!::write(ReportFd, line.data(), line.size());
}

// The writer loop: "S<start>" once loaded, then "B<n>" before and "D<n>" after each write.
[[noreturn]] void RunWriterLoop(const char* folder) {
    engine::Log::SetConsoleEnabled(false);
    SaveSystemJson store("SaveData", true, 1.0f, true, nullptr, SaveEnvironment::InFolder(folder));
    long long value = store.GetValue("Money", 0);
    Report('S', value);
    // A parent id of 1 means the test process has died and the child was handed to init, so the
    // loop does not go on as an orphan.
    for (int i = 0; i < 1000000 && ::getppid() != 1; ++i) {
        Report('B', ++value);
        store.SetValue("Money", static_cast<int>(value), SaveMode::Force);
        Report('D', value);
    }
    // Leaves without running destructors or exit handlers, as this runs during static
    // initialisation, before main.
    std::_Exit(0);
}

// Initialised before main, so in a child the writer loop takes over here and never returns. In the
// ordinary test process the variable is unset and this is false.
const bool writerChild = [] {
    if (const char* folder = std::getenv(ChildFolderVariable)) RunWriterLoop(folder);
    return false;
}();

// -1 means not reported; real values start at 0.
struct ChildRun {
    long long start = -1;
    long long lastBegun = -1;
    long long lastDone = -1;
};

// Reads the child's report lines until the pipe closes.
void ReadReports(int fd, ChildRun& run, std::string& pending, bool untilStart) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // The end of the pipe comes once every write end is closed, which needs both the child's
        // death and the parent's own copy closed.
        if (n <= 0) return;
        // Keeps an incomplete line for the next read, also across the two calls made for one
        // child.
        pending.append(buffer, static_cast<std::size_t>(n));
        std::size_t end;
        while ((end = pending.find('\n')) != std::string::npos) {
            // For "D12" the line break is at 3, so two characters are taken after the tag and give
            // 12.
            const long long value = std::stoll(pending.substr(1, end - 1));
            if (pending[0] == 'S') run.start = value;
            if (pending[0] == 'B') run.lastBegun = value;
            if (pending[0] == 'D') run.lastDone = value;
            pending.erase(0, end + 1);
        }
        if (untilStart && run.start >= 0) return;
    }
}

// Starts this same binary again as a writer that reports through a pipe. Returns the child's id,
// or -1 on failure; the caller closes the read end and waits for the child.
pid_t StartWriter(const std::filesystem::path& folder, int& readFd) {
    int fds[2];
    // Both ends close on exec, so the new program keeps only the copy that dup2 makes at the
    // reporting descriptor.
    if (::pipe2(fds, O_CLOEXEC) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], ReportFd);
        ::setenv(ChildFolderVariable, folder.c_str(), 1);
        // The filter excludes every test, so a child that somehow missed the variable would not
        // run the suite, this test included.
        const char* argv[] = {"framework_tests", "--gtest_filter=-*", nullptr};
        ::execv("/proc/self/exe", const_cast<char* const*>(argv));
        // Reached only if exec fails. The parent then sees an ordinary exit instead of a signal
        // and fails the test.
        std::_Exit(127);
    }
    ::close(fds[1]);
    readFd = fds[0];
    return pid;
}

int KillCount() {
    const char* text = std::getenv("STACKWORKS_SAVE_CRASH_KILLS");
    // Text that is not a number reads as 0 and is raised to 1, so at least one kill takes place.
    return text ? std::max(1, std::atoi(text)) : 200;
}

TEST(SaveCrashTest, KilledWritersAlwaysLeaveACompleteOldOrNewSave) {
    ASSERT_FALSE(writerChild);
    const std::filesystem::path folder = FreshFolder("crash");
    { SaveSystemJson("SaveData", true, 1.0f, TestEnvironment(folder)).SetValue("Money", 0, SaveMode::Force); }

    // Printed with each failure, so the same sequence of delays can be set up again, although the
    // scheduling will differ.
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicros(0, 15000);
    const int kills = KillCount();
    long long onDisk = 0;
    int hashWindow = 0;
    long long writes = 0;
    engine::Log::SetConsoleEnabled(false);
    for (int i = 0; i < kills; ++i) {
        SCOPED_TRACE(testing::Message() << "kill " << i << ", seed " << seed);
        int fd = -1;
        const pid_t pid = StartWriter(folder, fd);
        ASSERT_GT(pid, 0);
        ChildRun run;
        std::string pending;
        // Waits until the child has loaded its save, so the random delay falls into the writing
        // and not into the start-up.
        ReadReports(fd, run, pending, true);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Drains what the child reported before it died; without this the last begun and finished
        // values would be out of date.
        ReadReports(fd, run, pending, false);
        ::close(fd);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own";
        ASSERT_EQ(run.start, onDisk) << "the child loaded what the last check saw";

        const std::optional<Corvanith::Lite::Utils::SaveEntries> entries = ParseSaveFile(ReadFile(folder / "SaveData"));
        ASSERT_TRUE(entries && entries->Find("Money")) << "the save file is complete";
        const long long money = std::stoll(*entries->Find("Money"));
        // A child killed before its first finished write leaves the value it loaded as the last
        // good one.
        const long long done = run.lastDone >= 0 ? run.lastDone : run.start;
        // After B6, D6 and B7 the file may hold 6 or 7, depending on whether the kill came before
        // or after the new file took its place.
        EXPECT_TRUE(money == done || money == run.lastBegun)
            << "file holds " << money << ", last done " << done << ", in progress " << run.lastBegun;
        // A copy set aside as corrupt would mean that some child had found a save it could not
        // parse.
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            ASSERT_EQ(entry.path().filename().string().find("SaveData.corrupt"), std::string::npos) << entry.path();

        bool valid = false;
        SaveSystemJson check(
            "SaveData", true, 1.0f, true, [&](bool v) { valid = v; }, TestEnvironment(folder));
        // The save is complete but its hash does not match, which is what a kill between the two
        // replacements leaves behind.
        if (!valid) ++hashWindow;
        // Every write raises the value by one, so the difference is the number of writes that
        // reached the disk in this round.
        writes += money - onDisk;
        onDisk = money;
    }
    engine::Log::SetConsoleEnabled(true);
    std::printf("[ figures  ] %d kills, %lld writes reached the disk, %d kills landed between the save file's and "
                "the hash file's replacement\n",
                kills, writes, hashWindow);
    testing::Test::RecordProperty("kills", kills);
    testing::Test::RecordProperty("hashWindow", hashWindow);
    // With the default 200 kills the limit is 21, so up to 20 may land in that window.
    EXPECT_LT(hashWindow, kills / 10 + 1) << "the window between the two renames should be rare";
}

}  // namespace
}  // namespace savetest
