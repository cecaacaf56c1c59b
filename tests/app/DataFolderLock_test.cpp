// Two games on one data folder: while one runs, a second start is refused before it reads or
// writes anything there; once the first is killed, the next start runs.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/support/RunGame.h"
#include "support/TestFiles.h"

namespace {

using testsupport::RunGame;

// A headless game running a long script in the background; killed with SIGKILL at the latest
// when the object goes.
class BackgroundGame {
public:
    BackgroundGame(const std::string& dataDir, const std::string& scriptFile) {
        pid_ = ::fork();
        if (pid_ == 0) {
            const int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, 0);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execl(STACKWORKS_BINARY, STACKWORKS_BINARY, "--headless", "--script", scriptFile.c_str(), "--data-dir",
                    dataDir.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~BackgroundGame() { Kill(); }
    BackgroundGame(const BackgroundGame&) = delete;
    BackgroundGame& operator=(const BackgroundGame&) = delete;

    pid_t pid() const { return pid_; }
    // True while the process has not ended.
    bool Alive() const { return pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0; }
    // Kills the game the hard way, as a crash or a power cut would end it, and reaps it.
    void Kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

// Waits until `game` has taken the folder's lock: the lock file then holds its process id.
// Reading it leaves the lock alone, so the wait cannot take the lock from under the game.
bool WaitForLock(const BackgroundGame& game, const std::string& dataDir) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline && game.Alive()) {
        if (testfiles::ReadFile(dataDir + "/stackworks.lock") == std::to_string(game.pid()) + "\n") return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

struct SecondStart {
    const char* name;
    std::vector<std::string> args;  // the data folder's flag follows
};

TEST(AppDataFolderLockTest, ASecondGameIsRefusedWhileTheFirstRunsAndStartsOnceItIsKilled) {
    const std::string data = testsupport::FreshFolder("lock-data");
    const std::string script = testsupport::FreshFolder("lock-script") + "/hold.txt";
    // Headless days pass in under a minute each; a month of them outlasts the test.
    std::string month;
    for (int day = 0; day < 30; ++day) month += "wait 86400\n";
    testfiles::WriteFile(script, month);
    BackgroundGame first(data, script);
    ASSERT_GT(first.pid(), 0);
    ASSERT_TRUE(WaitForLock(first, data)) << "the first game never took the lock";
    const std::string refused =
        "stackworks: already running on data folder '" + data + "' (process " + std::to_string(first.pid()) + ")";

    // Every way of starting goes through the same claim: a script, the demo, the autoplay.
    const SecondStart starts[] = {
        {"script", {"--headless", "--script", "-"}},
        {"demo", {"--headless"}},
        {"autoplay", {"--headless", "--autoplay", "--minutes", "1"}},
        {"no --headless (a window, or the headless demo without a display)", {"--script", "-"}},
    };
    for (const SecondStart& start : starts) {
        SCOPED_TRACE(start.name);
        std::vector<std::string> args = start.args;
        args.insert(args.end(), {"--data-dir", data});
        const auto run = RunGame(args, "key M\nframes 2\ndump\n");
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find(refused), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << "nothing ran";
    }
    EXPECT_TRUE(first.Alive()) << "the refused starts leave the running game alone";

    first.Kill();
    const auto next = RunGame({"--headless", "--script", "-", "--data-dir", data}, "wait 6\ndump\n");
    ASSERT_EQ(next.status, 0) << next.err;
    EXPECT_EQ(nlohmann::json::parse(next.out)["scene"], "Main");
}

}  // namespace
