// The shipped level played headless from a fresh save, the player walking the typical road
// (bench/fixtures/road/walk.txt: twelve rounds of pallet, sales point and money pile, about
// three and a half minutes of game time), as the headless front end plays it: the fixed frame
// time of 1/60 s, the script steering the player. One iteration is the whole walk after the game
// has started; "x_real_time" is game seconds per wall second, "x_cpu_time" per second of this
// thread's CPU time (the wall figure also holds the saves' waits for the disk and, on a shared
// machine, the time the thread waited for a core). The run fails when the script fails,
// anything logs a warning or an error, or the money does not rise with every round. The saves
// the game writes as it goes are flushed to disk, so the wall figure is given twice: with the
// data folder under the temporary folder and on /dev/shm (memory).
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/LevelSession.h"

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

// `dataRoot`: where the save folder goes ("" the temporary folder, on disk here).
void BM_LevelRoad(benchmark::State& state, const char* dataRoot) {
    double gameSeconds = 0.0, wallSeconds = 0.0, cpuSeconds = 0.0, frames = 0.0;
    for (auto _ : state) {
        benchsupport::LevelSession level(kWalk, dataRoot);
        if (!level.Error().empty()) {
            state.SkipWithError(level.Error().c_str());
            return;
        }
        const long firstFrame = level.engine().time().frameCount;
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuSeconds();
        while (level.Step()) {
        }
        cpuSeconds += ThreadCpuSeconds() - cpuStart;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(wall);
        wallSeconds += wall;
        gameSeconds += level.GameSeconds();
        frames += static_cast<double>(level.engine().time().frameCount - firstFrame);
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
}

BENCHMARK_CAPTURE(BM_LevelRoad, saves_in_tmp, "")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelRoad, saves_in_shm, "/dev/shm")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
