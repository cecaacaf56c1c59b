/*
 * Exercises the sink that writes log records to a file, using real files in a folder made for each
 * test. The tests open a path, write records and compare the bytes on disk, covering appending,
 * rotation by size, and refusal of paths that cannot or must not be opened. Open reports failure
 * through its result, an empty sink plus an error text, and through one line on stderr, so the
 * failure tests check both. Records reach the sink by direct Write calls, except in the test that
 * registers it with Log.
 */
#include "engine/log/FileLogSink.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/log/Log.h"
#include "engine/log/ScopedLogCapture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder of its own and removes it afterwards.
class LogFileSinkTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time apart, and the test name
        // keeps tests within one process apart.
        folder_ = fs::temp_directory_path() / ("stackworks-logsink-" + std::to_string(::getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run with the same process id may have left, since TearDown would
        // not have run then.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Returns the whole file as text. A missing file gives an empty string, which the link test
    // relies on.
    static std::string ReadAll(const fs::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path folder_;
};

TEST_F(LogFileSinkTest, AppendsToExistingFileOneLinePerRecord) {
    const fs::path path = folder_ / "stackworks.log";
    // The temporary stream is destroyed at the end of this statement, so the text is on disk
    // before Open sees the file.
    std::ofstream(path) << "[info] from last run\n";

    auto opened = FileLogSink::Open(path);
    ASSERT_TRUE(opened.sink) << opened.error;
    EXPECT_TRUE(opened.error.empty());
    opened.sink->Write({LogLevel::Warning, "belt jammed", "Belt 7"});
    // Flushed per line: readable before the sink closes.
    EXPECT_EQ(ReadAll(path), "[info] from last run\n[warning] belt jammed (Belt 7)\n");

    // Lets go of the first sink before opening the path again, so the last check shows that a
    // second run adds to the file instead of truncating it.
    opened.sink.reset();
    auto reopened = FileLogSink::Open(path);
    ASSERT_TRUE(reopened.sink);
    reopened.sink->Write({LogLevel::Error, "second run", ""});
    EXPECT_EQ(ReadAll(path), "[info] from last run\n[warning] belt jammed (Belt 7)\n[error] second run\n");
}

TEST_F(LogFileSinkTest, ReceivesRecordsThroughLog) {
    const fs::path path = folder_ / "stackworks.log";
    auto opened = FileLogSink::Open(path);
    ASSERT_TRUE(opened.sink);
    ScopedLogCapture silence;
    Log::AddSink(opened.sink);
    Log::Info("started");
    // Log is used through static calls, so a sink left registered would go on receiving lines from
    // code that runs later. The line after this one proves that removal took effect.
    Log::RemoveSink(opened.sink);
    Log::Info("not in file");
    EXPECT_EQ(ReadAll(path), "[info] started\n");
}

TEST_F(LogFileSinkTest, UnopenablePathReturnsErrorAndReportsOnceOnStderr) {
    // A path below a regular file cannot be created by anyone, root included.
    const fs::path blocker = folder_ / "file";
    std::ofstream(blocker) << "x";
    const fs::path path = blocker / "stackworks.log";

    testing::internal::CaptureStderr();
    // Declared outside the macro because EXPECT_NO_THROW runs its statement in a block of its own,
    // and the result is needed below.
    FileLogSinkOpenResult opened;
    EXPECT_NO_THROW(opened = FileLogSink::Open(path));
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_FALSE(opened.sink);
    EXPECT_NE(opened.error.find(path.string()), std::string::npos) << opened.error;
    EXPECT_NE(err.find(path.string()), std::string::npos) << err;
    // Counting newlines checks that the failure is reported as exactly one line.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

// A planted link would make the game append to another file (or create one where a dangling
// link points); a FIFO with no reader would hold the start.
TEST_F(LogFileSinkTest, ALinkOrAFifoAsTheLogIsNotOpened) {
    const fs::path path = folder_ / "stackworks.log";
    const fs::path victim = folder_ / "victim";
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"link to another file",
         [&] {
             std::ofstream(victim) << "someone else's file\n";
             fs::create_symlink(victim, path);
         }},
        {"dangling link", [&] { fs::create_symlink(victim, path); }},
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
    };
    for (const auto& [name, plant] : cases) {
        SCOPED_TRACE(name);
        // Removing a link removes the link itself, not its target, so the victim has to be removed
        // separately for each case to start clean.
        fs::remove(path);
        fs::remove(victim);
        plant();
        // Empty for the dangling link and the FIFO, where no victim exists.
        const std::string before = ReadAll(victim);

        testing::internal::CaptureStderr();
        FileLogSinkOpenResult opened = FileLogSink::Open(path);
        const std::string err = testing::internal::GetCapturedStderr();
        // If the path was opened after all, a write makes the damage visible in the victim file.
        if (opened.sink) opened.sink->Write({LogLevel::Info, "appended", ""});

        EXPECT_FALSE(opened.sink);
        EXPECT_NE(opened.error.find(path.string()), std::string::npos) << opened.error;
        EXPECT_NE(err.find(path.string()), std::string::npos) << err;
        EXPECT_EQ(ReadAll(victim), before);
        EXPECT_EQ(fs::exists(victim), !before.empty()) << "nothing is made where a dangling link points";
    }
}

// A file over the limit is moved aside whole at the next line; older files move down and the
// oldest beyond `keep` goes, so the log takes at most (keep + 1) * maxBytes.
TEST_F(LogFileSinkTest, AFullLogIsRotatedAndOnlyTheNewestFilesAreKept) {
    const fs::path path = folder_ / "stackworks.log";
    const auto older = [&](int n) { return fs::path(path.string() + "." + std::to_string(n)); };
    // Exactly the default limit, so the file is full without being over it, and the next line has
    // to start a new one.
    const std::string full(LogRotation{}.maxBytes, 'x');
    std::ofstream(path) << full;
    {
        auto opened = FileLogSink::Open(path);
        ASSERT_TRUE(opened.sink);
        opened.sink->Write({LogLevel::Info, "new run", ""});
    }
    EXPECT_EQ(ReadAll(older(1)), full) << "the default limit holds the whole earlier file";
    EXPECT_EQ(ReadAll(path), "[info] new run\n");

    fs::remove(older(1));
    // Small limits make rotation frequent: 40 bytes per file and two older files. Each line is 15
    // bytes with its newline, so two fit (30) and a third would make 45.
    auto opened = FileLogSink::Open(path, {40, 2});
    ASSERT_TRUE(opened.sink);
    // Collects everything ever written, starting with the line already in the file, as the
    // reference for what rotation may keep.
    std::string all = ReadAll(path);
    for (int i = 10; i < 30; ++i) {
        const LogRecord record{LogLevel::Info, "line " + std::to_string(i), ""};
        opened.sink->Write(record);
        all += FormatLogLine(record) + "\n";
        for (const fs::path& file : {path, older(1), older(2)})
            EXPECT_LE(fs::exists(file) ? fs::file_size(file) : 0, 40u) << file;
    }
    EXPECT_FALSE(fs::exists(older(3)));
    // Joined from oldest to newest, so the result must equal the tail of everything written. A
    // lost, cut or reordered line would break the match.
    const std::string kept = ReadAll(older(2)) + ReadAll(older(1)) + ReadAll(path);
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(all.substr(all.size() - kept.size()), kept) << "the newest lines, in order, none cut";
    // 15 is the length of the last line with its newline.
    EXPECT_EQ(kept.substr(kept.size() - 15), "[info] line 29\n");
}

// On Linux /dev/full opens normally but every write to it fails with "no space left", so the error
// arises in Write and not in Open. Two failing writes must give a single line on stderr.
TEST_F(LogFileSinkTest, FailedWritesAreReportedOnceAndDoNotThrow) {
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "needs /dev/full to simulate a full disk";
    }
    auto opened = FileLogSink::Open("/dev/full");
    ASSERT_TRUE(opened.sink) << opened.error;

    testing::internal::CaptureStderr();
    opened.sink->Write({LogLevel::Info, "one", ""});
    opened.sink->Write({LogLevel::Info, "two", ""});
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("/dev/full"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

}  // namespace
}  // namespace engine
