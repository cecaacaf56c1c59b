// Heap allocations per frame, pass by pass, over two floors:
//  - the shipped level from a fresh save with the player walking the typical road
//    (bench/fixtures/road/walk.txt), counted over 1,200 frames after a minute of warm-up;
//  - the belt benchmark's floor (1,000 belts of 100 items each), counted over 600 frames.
// The passes are the engine's (Engine::SetPassProbe): "fixed" is FixedUpdate, "physics" the
// physics systems of the fixed steps, "update" Update (the belts move there), "schedulers" the
// sequences and delayed calls, "tweens", "late" LateUpdate, "end" the end-of-frame destruction;
// "script" is the headless script between frames. "draw" is the window's draw list gathering,
// culling and packing the frame's renderers (without the GL calls that follow).
//
// This program replaces the global operator new and delete with counting ones; they count on
// the benchmark's thread only while a count is open, so the other benchmarks pay one test of a
// thread-local flag per allocation. With STACKWORKS_ALLOC_SITES=1 the counts also print the
// call stacks that allocated most (resolve the "(+0x...)" offsets with addr2line -f -C -e).
#include <execinfo.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <new>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include "app/render/DrawList.h"
#include "app/render/TextureLookup.h"
#include "app/render/ViewCamera.h"
#include "bench/BeltFloor.h"
#include "bench/LevelSession.h"
#include "engine/log/Log.h"
#include "engine/log/LogLevel.h"
#include "engine/log/LogRecord.h"
#include "engine/loop/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/logistics/ConveyorSystem.h"
#include "game/logistics/MoverBlock.h"
#include "game/logistics/SpawningMoverBlock.h"
#include "game/logistics/Transportable.h"
#include "game/logistics/WaiterBlock.h"
#include "game/zones/IItemReceiver.h"

namespace {

// The counting state of this thread: allocations seen while `on`.
thread_local bool tl_on = false;
thread_local bool tl_inSite = false;
thread_local long tl_count = 0;
bool g_sites = false;

constexpr int kSiteDepth = 10;
using Site = std::array<void*, kSiteDepth>;
// Allocation call stacks and their counts (kept in memory that is not counted).
std::map<Site, long>* g_siteCounts = nullptr;

void NoteSite() {
    if (tl_inSite) return;
    tl_inSite = true;
    Site site{};
    backtrace(site.data(), kSiteDepth);
    if (!g_siteCounts) g_siteCounts = new std::map<Site, long>();
    ++(*g_siteCounts)[site];
    tl_inSite = false;
}

void* Allocate(std::size_t size) {
    if (tl_on && !tl_inSite) {
        ++tl_count;
        if (g_sites) NoteSite();
    }
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    if (tl_on && !tl_inSite) {
        ++tl_count;
        if (g_sites) NoteSite();
    }
    const std::size_t a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

using namespace Corvanith::GameName;
using engine::FramePass;

constexpr double kFrame = 1.0 / 60.0;

// The passes counted, in report order.
enum Pass { kScript, kFixed, kPhysics, kUpdate, kSchedulers, kTweens, kLate, kEnd, kOther, kDraw, kPassCount };
constexpr const char* kPassNames[kPassCount] = {"script", "fixed", "physics", "update", "schedulers",
                                                "tweens", "late",  "end",     "other",  "draw"};

Pass PassOf(FramePass pass) {
    switch (pass) {
        case FramePass::FixedUpdate: return kFixed;
        case FramePass::Physics: return kPhysics;
        case FramePass::Update: return kUpdate;
        case FramePass::Schedulers: return kSchedulers;
        case FramePass::Tweens: return kTweens;
        case FramePass::LateUpdate: return kLate;
        case FramePass::EndOfFrame: return kEnd;
        case FramePass::Done: return kScript;
        default: return kOther;  // input, scene loading, start passes, render systems
    }
}

// Allocations counted per pass while open; the engine's probe moves the count between passes.
class AllocationTally {
public:
    explicit AllocationTally(engine::Engine& engine) : engine_(engine) {}
    ~AllocationTally() { Close(); }

    void Open() {
        engine_.SetPassProbe(&AllocationTally::Probe, this);
        current_ = kScript;
        mark_ = tl_count;
        tl_on = true;
    }
    void Close() {
        if (!tl_on) return;
        Switch(kScript);
        tl_on = false;
        engine_.SetPassProbe(nullptr, nullptr);
    }
    // Counts what `work` allocates as `pass`.
    template <class Fn>
    void Count(Pass pass, Fn&& work) {
        const Pass was = current_;
        Switch(pass);
        work();
        Switch(was);
    }
    long operator[](Pass pass) const { return counts_[pass]; }
    long Total() const {
        long total = 0;
        for (long c : counts_) total += c;
        return total;
    }

private:
    static void Probe(FramePass pass, void* self) { static_cast<AllocationTally*>(self)->Switch(PassOf(pass)); }
    void Switch(Pass next) {
        counts_[current_] += tl_count - mark_;
        mark_ = tl_count;
        current_ = next;
    }

    engine::Engine& engine_;
    Pass current_ = kScript;
    long mark_ = 0;
    std::array<long, kPassCount> counts_{};
};

// The window's draw list, gathering, culling and packing as a drawn frame does (the textures
// are named, not loaded: that needs a GL context).
class DrawGather final : public app::TextureLookup {
public:
    GLuint Get(const std::string& name) override { return name.empty() ? 1 : 2; }
    void Collect(const engine::SceneManager& scenes) {
        list_.Collect(scenes, *this);
        const app::ViewCamera view = app::ChooseView(list_.mainCamera(), list_.player(), kAspect, list_.bounds());
        const engine::Vector3 c = list_.bounds().center;
        const glm::vec3 centre{c.x, c.y, c.z};
        list_.Build(view, glm::lookAtLH(centre - 40.0f * kLight, centre, glm::vec3{0, 1, 0}));
    }
    std::size_t size() const { return list_.gathered(); }

private:
    static constexpr float kAspect = 1280.0f / 720.0f;
    static inline const glm::vec3 kLight = glm::normalize(glm::vec3{-0.321f, -0.766f, 0.557f});
    app::DrawList list_;
};

void PrintSites(const char* floor) {
    if (!g_siteCounts) return;
    std::vector<std::pair<long, Site>> sites;
    for (const auto& [site, count] : *g_siteCounts) sites.emplace_back(count, site);
    std::sort(sites.begin(), sites.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::fprintf(stderr, "allocation sites, %s:\n", floor);
    for (std::size_t i = 0; i < sites.size() && i < 25; ++i) {
        std::fprintf(stderr, "%ld allocations:\n", sites[i].first);
        char** names = backtrace_symbols(sites[i].second.data(), kSiteDepth);
        for (int f = 2; f < kSiteDepth && names; ++f) std::fprintf(stderr, "    %s\n", names[f]);
        std::free(names);
    }
    g_siteCounts->clear();
}

void Report(benchmark::State& state, const AllocationTally& tally, double frames) {
    for (int p = 0; p < kPassCount; ++p)
        state.counters[kPassNames[p]] = static_cast<double>(tally[static_cast<Pass>(p)]) / frames;
    state.counters["total"] = static_cast<double>(tally.Total()) / frames;
}

// The shipped level, the player on the road: a minute of warm-up, then 1,200 counted frames.
void BM_AllocationsLevel(benchmark::State& state) {
    constexpr int kWarmUpFrames = 3600;
    constexpr int kCounted = 1200;
    g_sites = std::getenv("STACKWORKS_ALLOC_SITES") != nullptr;
    for (auto _ : state) {
        benchsupport::LevelSession level(std::string(STACKWORKS_BENCH_FIXTURES) + "/road/walk.txt");
        for (int i = 0; i < kWarmUpFrames && level.Step();) ++i;
        AllocationTally tally(level.engine());
        DrawGather draw;
        draw.Collect(level.engine().scenes());  // its buffer grows once, as the draw list's does
        tally.Open();
        int frames = 0;
        while (frames < kCounted && level.Step()) {
            tally.Count(kDraw, [&] { draw.Collect(level.engine().scenes()); });
            ++frames;
        }
        tally.Close();
        if (std::string problem = level.Error().empty() ? level.FirstProblem() : level.Error(); !problem.empty()) {
            state.SkipWithError(problem.c_str());
            return;
        }
        if (frames < kCounted) {
            state.SkipWithError("the walk ended before the counted frames");
            return;
        }
        Report(state, tally, frames);
        state.counters["renderers"] = static_cast<double>(draw.size());
    }
    if (g_sites) PrintSites("shipped level");
}

using benchsupport::BeltFloor;

void BM_AllocationsBelts(benchmark::State& state) {
    constexpr int kCounted = 600;
    g_sites = std::getenv("STACKWORKS_ALLOC_SITES") != nullptr;
    for (auto _ : state) {
        BeltFloor floor(1000, 100);
        for (int i = 0; i < 60; ++i) floor.engine.Frame(kFrame);
        AllocationTally tally(floor.engine);
        DrawGather draw;
        draw.Collect(floor.engine.scenes());
        tally.Open();
        for (int i = 0; i < kCounted; ++i) {
            floor.engine.Frame(kFrame);
            tally.Count(kDraw, [&] { draw.Collect(floor.engine.scenes()); });
        }
        tally.Close();
        Report(state, tally, kCounted);
        state.counters["exits"] = static_cast<double>(floor.receiver.count);
        state.counters["renderers"] = static_cast<double>(draw.size());
    }
    if (g_sites) PrintSites("belt floor");
}

BENCHMARK(BM_AllocationsLevel)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllocationsBelts)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// A log line nobody hears (console off, no sink), as a running belt has one for every exit:
// "unheard" hands the log a finished message, "unheard_plain" is that with the record's copies
// made first, as the log did before it checked for listeners; "built" builds the message from
// the item's name first, as the belts did, and "checked" asks Log::Heard before building it, as
// they do now. "allocs" counts the heap allocations of one line. The strings are longer than
// the ones kept in place, as the belts' are.
enum class LogForm { Finished, Plain, Built, Checked };

void BM_LogUnheard(benchmark::State& state, LogForm form) {
    const bool console = engine::Log::ConsoleEnabled();
    engine::Log::SetConsoleEnabled(false);
    const std::string message = "Item exited: Processed Box (copy)";
    const std::string name = "Processed Box (copy)";
    const std::string context = "Conveyor Belt Line";
    const long before = tl_count;
    tl_on = true;
    for (auto _ : state) {
        switch (form) {
            case LogForm::Finished: engine::Log::Info(message, context); break;
            case LogForm::Plain: {
                const engine::LogRecord record{engine::LogLevel::Info, std::string(message), std::string(context)};
                benchmark::DoNotOptimize(&record);
                engine::Log::Info(message, context);
                break;
            }
            case LogForm::Built: engine::Log::Info("Item exited: " + name, context); break;
            case LogForm::Checked:
                if (engine::Log::Heard()) engine::Log::Info("Item exited: " + name, context);
                break;
        }
    }
    tl_on = false;
    state.counters["allocs"] = static_cast<double>(tl_count - before) / static_cast<double>(state.iterations());
    engine::Log::SetConsoleEnabled(console);
}

BENCHMARK_CAPTURE(BM_LogUnheard, unheard, LogForm::Finished);
BENCHMARK_CAPTURE(BM_LogUnheard, unheard_plain, LogForm::Plain);
BENCHMARK_CAPTURE(BM_LogUnheard, built, LogForm::Built);
BENCHMARK_CAPTURE(BM_LogUnheard, checked, LogForm::Checked);

}  // namespace
