// Cost of one Force write of a realistic game save (money, stat tiers, unlockable and
// tutorial states: ten keys) including the hash file, with and without the flushes to disk,
// and of loading that save with its check. The files live under the system's temporary folder,
// so the flush figures are those of that folder's file system.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/log/Log.h"
#include "framework/save/SaveSystemJson.h"

namespace {

using namespace Corvanith::Lite::Utils;
namespace fs = std::filesystem;

enum class State : int { A = 0, B = 1, C = 2 };

fs::path BenchFolder() {
    const fs::path folder = fs::temp_directory_path() / ("stackworks-save-bench-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

SaveEnvironment Environment(const fs::path& folder, bool sync) {
    SaveEnvironment env = SaveEnvironment::InFolder(folder);
    env.syncToDisk = sync;
    return env;
}

// The keys a game some way into play holds.
void FillRealisticSave(ISaveSystem& store) {
    store.SetValue("Money", 1'254'300, SaveMode::Skip);
    store.SetValue("MaxCarry", 12, SaveMode::Skip);
    store.SetValue(
        "statTiers",
        std::map<std::string, int>{
            {"player_capacity", 6}, {"loading_speed", 4}, {"belt_speed", 5}, {"robot_speed", 3}, {"storage_size", 4}},
        SaveMode::Skip);
    std::map<std::string, State> unlockables;
    for (int i = 0; i < 16; ++i) unlockables["Unlockable_Area" + std::to_string(i)] = State(i % 3);
    store.SetValue("UnlockableStates", unlockables, SaveMode::Skip);
    std::map<std::string, State> steps;
    for (int i = 0; i < 12; ++i) steps["FTUE_Step" + std::to_string(i)] = State(i % 2);
    store.SetValue("SavedFTUEStates", steps, SaveMode::Skip);
    store.SetValue("FTUECompleted", true, SaveMode::Skip);
    store.SetValue("SoundOn", true, SaveMode::Skip);
    store.SetValue("SessionCount", 37, SaveMode::Skip);
}

void BM_SaveForceWrite(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const fs::path folder = BenchFolder();
    SaveSystemJson store("SaveData", true, 1.0f, true, nullptr, Environment(folder, state.range(0) != 0));
    FillRealisticSave(store);
    int money = 0;
    for (auto _ : state) store.SetValue("Money", ++money, SaveMode::Force);
    state.counters["save_bytes"] = static_cast<double>(fs::file_size(folder / "SaveData"));
    fs::remove_all(folder);
}
BENCHMARK(BM_SaveForceWrite)->ArgName("flush")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_SaveLoad(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const fs::path folder = BenchFolder();
    {
        SaveSystemJson store("SaveData", true, 1.0f, true, nullptr, Environment(folder, false));
        FillRealisticSave(store);
        store.SaveData(SaveMode::Force);
    }
    bool valid = false;
    for (auto _ : state) {
        SaveSystemJson store(
            "SaveData", true, 1.0f, true, [&](bool v) { valid = v; }, Environment(folder, false));
        benchmark::DoNotOptimize(store.GetValue("Money", 0));
    }
    if (!valid) state.SkipWithError("the benchmark save did not verify");
    fs::remove_all(folder);
}
BENCHMARK(BM_SaveLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
