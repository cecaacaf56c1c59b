// The shipped level played headless from a fresh save, the player walking the typical road
// (bench/fixtures/road/walk.txt: twelve rounds of pallet, sales point and money pile, about
// three and a half minutes of game time), as the headless front end plays it: the fixed frame
// time of 1/60 s, the script steering the player. One iteration is the whole walk after the game
// has started, the splash and the main scene's load included; "x_real_time" is game seconds per
// wall second, "x_cpu_time" per second of this thread's CPU time (the wall figure also holds the
// saves' waits for the disk and, on a shared machine, the time the thread waited for a core).
// "main_x_real_time" and "main_us_per_frame" count only the frames after the main scene is up,
// which is what a longer run tends to. The run fails when the script fails, anything logs a
// warning or an error, or the money does not rise with every round. The saves the game writes
// as it goes are flushed to disk, so the wall figure is given twice: with the data folder under
// the temporary folder and on /dev/shm (memory).
#include <chrono>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/LevelSession.h"
#include "engine/scene/SceneManager.h"

namespace {

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

const std::string kWalk = std::string(STACKWORKS_BENCH_FIXTURES) + "/road/walk.txt";
constexpr std::size_t kRounds = 12;

// What is wrong with the walk's dumps; empty when the money rose with every round.
std::string CheckRounds(benchsupport::LevelSession& level) {
    const std::vector<long> money = level.MoneyByDump();
    if (!level.Error().empty()) return level.Error();
    if (money.size() != kRounds)
        return "the walk dumped " + std::to_string(money.size()) + " times, not " + std::to_string(kRounds);
    for (std::size_t i = 0; i < money.size(); ++i)
        if (money[i] <= (i ? money[i - 1] : 0)) return "no money was collected in round " + std::to_string(i + 1);
    return {};
}

// Where the walk stood when the main scene was first up with nothing left to load.
struct MainSceneMark {
    bool reached = false;
    std::chrono::steady_clock::time_point at{};
    double gameSeconds = 0.0;
    std::uint64_t frame = 0;
};

bool MainSceneIsUp(benchsupport::LevelSession& level) {
    const engine::SceneManager& scenes = level.engine().scenes();
    const engine::Scene* active = scenes.GetActiveScene();
    return active && active->name() == "Main" && scenes.pendingLoadCount() == 0;
}

// `dataRoot`: where the save folder goes ("" the temporary folder, on disk here).
void BM_LevelRoad(benchmark::State& state, const char* dataRoot) {
    double gameSeconds = 0.0, wallSeconds = 0.0, cpuSeconds = 0.0, frames = 0.0;
    double mainGame = 0.0, mainWall = 0.0, mainFrames = 0.0;
    for (auto _ : state) {
        benchsupport::LevelSession level(kWalk, dataRoot);
        if (!level.Error().empty()) {
            state.SkipWithError(level.Error().c_str());
            return;
        }
        const long firstFrame = level.engine().time().frameCount;
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuSeconds();
        MainSceneMark main;
        while (level.Step()) {
            if (!main.reached && MainSceneIsUp(level))
                main = {true, std::chrono::steady_clock::now(), level.GameSeconds(), level.engine().time().frameCount};
        }
        const auto end = std::chrono::steady_clock::now();
        cpuSeconds += ThreadCpuSeconds() - cpuStart;
        const double wall = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(wall);
        wallSeconds += wall;
        gameSeconds += level.GameSeconds();
        frames += static_cast<double>(level.engine().time().frameCount - firstFrame);
        if (main.reached) {
            mainWall += std::chrono::duration<double>(end - main.at).count();
            mainGame += level.GameSeconds() - main.gameSeconds;
            mainFrames += static_cast<double>(level.engine().time().frameCount - main.frame);
        }
        std::string problem = level.Error().empty() ? level.FirstProblem() : level.Error();
        if (problem.empty()) problem = CheckRounds(level);
        if (!problem.empty()) {
            state.SkipWithError(problem.c_str());
            return;
        }
    }
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["x_real_time"] = gameSeconds / wallSeconds;
    state.counters["x_cpu_time"] = gameSeconds / cpuSeconds;
    state.counters["us_per_frame"] = wallSeconds * 1e6 / frames;
    state.counters["cpu_us_per_frame"] = cpuSeconds * 1e6 / frames;
    // The same once the main scene is up: the walk's frames without the splash and the load.
    if (mainFrames > 0.0) {
        state.counters["main_x_real_time"] = mainGame / mainWall;
        state.counters["main_us_per_frame"] = mainWall * 1e6 / mainFrames;
    }
}

BENCHMARK_CAPTURE(BM_LevelRoad, saves_in_tmp, "")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelRoad, saves_in_shm, "/dev/shm")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
