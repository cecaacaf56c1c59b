// Cost of one engine frame of a floor full of machines: 1,000 robot arms and 1,000 helper drones
// built from bench/fixtures/machines, which lays the shipped arm, drone and pad templates out in
// blocks of 100 pairs (so each machine sits two levels below a scene root, as the shipped level's
// do). Two arms share two stacks, one moving crates north to south and the other south to north
// through transfer triggers; two drones share two pallets, one flying full loads east and the other
// west. Neither direction ever runs dry or full, so every machine keeps working. The floor is
// warmed up for 20 s of game time; then one timed iteration is one 1/60 s frame of the whole engine
// (physics, updates, tweens, transfers), for 30 s of game time: several full rounds of every drone.
//
// The run checks that the machines really worked while measured: it counts each arm's completed
// cycles (items handed on) and each drone's full rounds (loaded full, then emptied at the drop),
// and fails when any machine completed nothing in either half of the measured frames, or anything
// logged a warning or an error.
// "ns_per_machine" divides the frame by the machines; the smaller floor (200 of each) shows
// whether that cost stays flat with the count.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/inject/SceneContext.h"
#include "engine/log/LogLevel.h"
#include "engine/log/ScopedLogCapture.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/GameTypes.h"
#include "game/actors/HelperDrone.h"
#include "game/actors/Robot.h"
#include "game/composition/FactoryInstaller.h"
#include "game/data/ItemDatabase.h"
#include "game/logistics/Transportable.h"
#include "game/logistics/TransportableStorage.h"

namespace {

using namespace Corvanith::GameName;

constexpr double kFrame = 1.0 / 60.0;
constexpr double kWarmUpSeconds = 20.0;
constexpr int kMeasuredFrames = 1800;
// Crates put on every stack and pallet tagged "Stocked": two drone loads, and far from a full stack.
constexpr int kCratesPerStack = 8;

// One drone's rounds: a round counts when a load that was full has been emptied.
struct DroneTally {
    int capacity = 0;
    bool wasFull = false;
    long rounds = 0;
};

class MachinesWorld {
public:
    explicit MachinesWorld(const std::string& scene);
    ~MachinesWorld();
    MachinesWorld(const MachinesWorld&) = delete;
    MachinesWorld& operator=(const MachinesWorld&) = delete;

    // Why the floor could not be built; empty when it was.
    const std::string& Error() const { return error_; }
    void Frame() { engine_->Frame(kFrame); }
    void RunFor(double seconds) { engine_->RunFor(seconds, kFrame); }
    // Forgets the cycles, rounds and log lines counted so far.
    void ResetTallies();
    // Notes the tallies so far: the first half of the measured frames ends here.
    void MarkHalfway();
    // Arms and drones that completed nothing in the first half or nothing in the second.
    long IdleArms() const;
    long IdleDrones() const;

    const std::vector<long>& ArmCycles() const { return armCycles_; }
    // Scene objects now, crates and the machines' parts included.
    std::size_t ObjectCount() const { return scene_->AllObjects().size(); }
    const std::vector<DroneTally>& DroneTallies() const { return drones_; }
    // The first warning or error logged since the last reset; empty when there was none.
    std::string FirstProblem() const;

private:
    void Build(const std::string& scene);
    void Stock(const DataObjects::Item& crate);
    void WatchMachines();

    std::filesystem::path dataFolder_;
    engine::ScopedLogCapture log_;
    std::size_t logSeen_ = 0;
    std::unique_ptr<engine::Engine> engine_;
    engine::Scene* scene_ = nullptr;
    std::string error_;
    std::vector<long> armCycles_;
    std::vector<DroneTally> drones_;
    std::vector<long> armCyclesAtHalf_;
    std::vector<long> droneRoundsAtHalf_;
    std::vector<engine::EventConnection> connections_;
};

MachinesWorld::MachinesWorld(const std::string& scene) {
    std::string folder = (std::filesystem::temp_directory_path() / "stackworks-machines-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        error_ = "cannot make a data folder in " + std::filesystem::temp_directory_path().string();
        return;
    }
    dataFolder_ = folder;
    try {
        Build(scene);
    } catch (const std::exception& e) {
        error_ = e.what();
    }
}

MachinesWorld::~MachinesWorld() {
    connections_.clear();
    engine_.reset();
    if (!dataFolder_.empty()) std::filesystem::remove_all(dataFolder_);
}

void MachinesWorld::Build(const std::string& scene) {
    RegisterAllTypes(engine::TypeRegistry::Global());
    engine_ = std::make_unique<engine::Engine>();
    engine_->assets().SetRoot(std::filesystem::path(STACKWORKS_BENCH_FIXTURES) / "machines");
    engine_->SetDataFolder(dataFolder_);
    engine_->scenes().composer = engine::SceneContext::ComposeScene;
    error_ = engine_->scenes().LoadBuildList();
    if (!error_.empty()) return;
    const auto list = engine_->assets().ReadJson("build")["scenes"];
    for (std::size_t i = 0; i < list.size() && !scene_; ++i)
        if (list[i].get<std::string>() == "scenes/" + scene) scene_ = &engine_->scenes().LoadScene(static_cast<int>(i));
    if (!scene_) {
        error_ = "scenes/" + scene + " is not in the bench build list";
        return;
    }
    const ItemDatabase* catalogue = nullptr;
    for (engine::GameObject* go : scene_->AllObjects())
        if (auto* installer = go->GetComponent<FactoryInstaller>()) catalogue = installer->itemDatabase.get();
    if (!catalogue) {
        error_ = "the scene binds no item catalogue";
        return;
    }
    Stock(catalogue->GetItem(DataObjects::ItemType::Box));
    if (error_.empty()) WatchMachines();
}

void MachinesWorld::Stock(const DataObjects::Item& crate) {
    if (!crate.staticTemplate) {
        error_ = "the catalogue's Box has no template";
        return;
    }
    for (engine::GameObject* go : scene_->AllObjects()) {
        if (!go->CompareTag("Stocked")) continue;
        auto* storage = go->GetComponent<TransportableStorage>();
        if (!storage) continue;
        for (int i = 0; i < kCratesPerStack; ++i) {
            engine::GameObject* copy = engine::Instantiate(*crate.staticTemplate.asset);
            auto* item = copy ? copy->GetComponent<Transportable>() : nullptr;
            if (!item) {
                error_ = "the crate template does not make a Transportable";
                return;
            }
            item->SetItem(crate);
            if (!storage->Add(item)) {
                error_ = go->Name() + " refused a crate";
                return;
            }
        }
    }
}

// Counts each arm's hand-ons (its grip giving up an item ends a cycle) and each drone's rounds.
void MachinesWorld::WatchMachines() {
    std::vector<Robot*> arms;
    std::vector<HelperDrone*> drones;
    for (engine::GameObject* go : scene_->AllObjects()) {
        if (auto* arm = go->GetComponent<Robot>()) arms.push_back(arm);
        if (auto* drone = go->GetComponent<HelperDrone>()) drones.push_back(drone);
    }
    armCycles_.assign(arms.size(), 0);
    drones_.assign(drones.size(), {});
    for (std::size_t i = 0; i < arms.size(); ++i) {
        auto* grip = arms[i]->gameObject().GetComponentInChildren<TransportableStorage>();
        if (!grip) {
            error_ = arms[i]->Name() + " has no grip";
            return;
        }
        connections_.push_back(grip->OnItemTaken.Connect([this, i](Transportable*) { ++armCycles_[i]; }));
    }
    for (std::size_t i = 0; i < drones.size(); ++i) {
        TransportableStorage* load = drones[i]->Storage();
        if (!load) {
            error_ = drones[i]->Name() + " has no load";
            return;
        }
        drones_[i].capacity = load->MaxCapacity();
        connections_.push_back(load->OnCountChanged.Connect([this, i](int count) {
            DroneTally& tally = drones_[i];
            if (count >= tally.capacity) tally.wasFull = true;
            if (count == 0 && tally.wasFull) {
                tally.wasFull = false;
                ++tally.rounds;
            }
        }));
    }
}

void MachinesWorld::ResetTallies() {
    std::fill(armCycles_.begin(), armCycles_.end(), 0);
    // A drone that is full now still owes the round it is on; that round counts when it is emptied.
    for (DroneTally& tally : drones_) tally.rounds = 0;
    armCyclesAtHalf_.assign(armCycles_.size(), 0);
    droneRoundsAtHalf_.assign(drones_.size(), 0);
    logSeen_ = log_.Records().size();
}

void MachinesWorld::MarkHalfway() {
    armCyclesAtHalf_ = armCycles_;
    for (std::size_t i = 0; i < drones_.size(); ++i) droneRoundsAtHalf_[i] = drones_[i].rounds;
}

long MachinesWorld::IdleArms() const {
    long idle = 0;
    for (std::size_t i = 0; i < armCycles_.size(); ++i)
        idle += armCyclesAtHalf_[i] == 0 || armCycles_[i] == armCyclesAtHalf_[i];
    return idle;
}

long MachinesWorld::IdleDrones() const {
    long idle = 0;
    for (std::size_t i = 0; i < drones_.size(); ++i)
        idle += droneRoundsAtHalf_[i] == 0 || drones_[i].rounds == droneRoundsAtHalf_[i];
    return idle;
}

std::string MachinesWorld::FirstProblem() const {
    const auto& records = log_.Records();
    for (std::size_t i = logSeen_; i < records.size(); ++i)
        if (records[i].level == engine::LogLevel::Warning || records[i].level == engine::LogLevel::Error)
            return records[i].message;
    return {};
}

void BM_MachinesFrame(benchmark::State& state, const char* scene) {
    MachinesWorld world(scene);
    if (!world.Error().empty()) {
        state.SkipWithError(world.Error().c_str());
        return;
    }
    world.RunFor(kWarmUpSeconds);
    if (const std::string problem = world.FirstProblem(); !problem.empty()) {
        state.SkipWithError(("while warming up: " + problem).c_str());
        return;
    }
    world.ResetTallies();
    int frame = 0;
    for (auto _ : state) {
        world.Frame();
        if (++frame == kMeasuredFrames / 2) world.MarkHalfway();
    }

    const std::vector<long>& arms = world.ArmCycles();
    const std::vector<DroneTally>& drones = world.DroneTallies();
    long armCycles = 0, droneRounds = 0;
    for (long c : arms) armCycles += c;
    for (const DroneTally& d : drones) droneRounds += d.rounds;
    const long idleArms = world.IdleArms();
    const long idleDrones = world.IdleDrones();
    const double machines = static_cast<double>(arms.size() + drones.size());
    state.counters["arms"] = static_cast<double>(arms.size());
    state.counters["drones"] = static_cast<double>(drones.size());
    state.counters["objects"] = static_cast<double>(world.ObjectCount());
    state.counters["arm_cycles"] = static_cast<double>(armCycles);
    state.counters["drone_rounds"] = static_cast<double>(droneRounds);
    state.counters["idle_machines"] = static_cast<double>(idleArms + idleDrones);
    state.counters["ns_per_machine"] = benchmark::Counter(
        machines * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);

    if (arms.empty() || drones.empty()) {
        state.SkipWithError("the floor has no arms or no drones");
    } else if (idleArms + idleDrones > 0) {
        state.SkipWithError((std::to_string(idleArms) + " of " + std::to_string(arms.size()) + " arms and " +
                             std::to_string(idleDrones) + " of " + std::to_string(drones.size()) +
                             " drones completed nothing in one half of the measured frames")
                                .c_str());
    } else if (const std::string problem = world.FirstProblem(); !problem.empty()) {
        state.SkipWithError(("while measured: " + problem).c_str());
    }
}

BENCHMARK_CAPTURE(BM_MachinesFrame, 1000_arms_1000_drones, "Machines")
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MachinesFrame, 200_arms_200_drones, "FewMachines")
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
