/*
 * Builds the subsystems and drives them one frame at a time. Frame advances the clocks, then runs
 * the passes in a fixed order, announcing them through Mark; component hooks run from lists_ and
 * subsystem steps from systems_. New components wait in startQueue_ until RunStartPass starts them
 * and joins them to the lists. The passes share time_, which RunFixedSteps fills with physics
 * values and then restores.
 */
#include "engine/loop/Engine.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/assets/AssetDatabase.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {
double MonotonicSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Engine::Engine(Config config) : config_(config), random_(config.seed) {
    if (current_) {
        std::fputs("engine: a second Engine was created while one is alive\n", stderr);
        std::abort();
    }
    // Set before the subsystems are built, so their constructors can already reach Current().
    current_ = this;
    time_.fixedDeltaTime = config.fixedDeltaTime;
    startRealtime_ = MonotonicSeconds();
    assets_ = std::make_unique<AssetDatabase>();
    scenes_ = std::make_unique<SceneManager>(*this);
    physics_ = std::make_unique<PhysicsWorld>(*this);
    AddSystem(FramePhase::Physics, [this] { physics_->Step(); });
}

Engine::~Engine() {
    // Quit listeners run while scenes and assets still exist. Scenes go before assets, and
    // current_ is cleared after both, so their teardown can still call Current().
    quitting_ = true;
    applicationQuit.Raise();
    scenes_->UnloadAll();
    scenes_.reset();
    assets_.reset();
    current_ = nullptr;
}

Engine& Engine::Current() {
    if (!current_) {
        std::fputs("engine: no Engine is alive\n", stderr);
        std::abort();
    }
    return *current_;
}

void Engine::Frame(double dt) {
    // The negated test turns NaN into 0 as well as negative values.
    if (!(dt > 0.0)) dt = 0.0;
    if (dt > time_.maximumDeltaTime) dt = time_.maximumDeltaTime;
    AdvanceClocks(dt);
    coroutines_.SetClock(Clock());  // waits begun during this frame are timed from its start
    Mark(FramePass::Input);
    keyboard_.BeginFrame();
    Mark(FramePass::Loading);
    scenes_->Tick();
    Mark(FramePass::Start);
    RunStartPass();
    RunFixedSteps(dt);
    Mark(FramePass::Start);
    RunStartPass();
    Mark(FramePass::Update);
    lists_.Run(ComponentLists::kUpdate, [](Component& c) { c.Update(); });
    Mark(FramePass::Schedulers);
    coroutines_.Tick(Clock());
    delayedCalls_.RunDue(Clock());
    Mark(FramePass::Tweens);
    tweens_.Update(time_.deltaTime);
    RunPhase(FramePhase::Tweens);
    Mark(FramePass::LateUpdate);
    lists_.Run(ComponentLists::kLate, [](Component& c) { c.LateUpdate(); });
    Mark(FramePass::Render);
    RunPhase(FramePhase::Render);
    Mark(FramePass::EndOfFrame);
    RunEndOfFrame();
    Mark(FramePass::Done);
}

void Engine::RunFor(double seconds, double dt) {
    // Without the tolerance, rounding could cost an extra frame: ten additions of 0.1 give
    // slightly less than 1.
    const double end = time_.exactTime + seconds - kClockTolerance;
    while (time_.exactTime < end) Frame(dt);
}

void Engine::AdvanceClocks(double dt) {
    ++time_.frameCount;
    time_.exactTime += dt;
    // Taken afresh from the double sum, so float rounding does not build up over frames.
    time_.time = static_cast<float>(time_.exactTime);
    time_.deltaTime = static_cast<float>(dt);
    time_.timeSinceLevelLoad = static_cast<float>(time_.exactTime - time_.levelLoadTime);
    if (config_.frameDerivedRealtime)
        time_.realtimeSinceStartup = static_cast<float>(time_.realtimeSinceStartup + dt);
    else
        time_.realtimeSinceStartup = static_cast<float>(MonotonicSeconds() - startRealtime_);
}

void Engine::RunFixedSteps(double dt) {
    // With a step of 0.02, a frame ending at 0.05 runs the steps for 0.02 and 0.04; the next,
    // ending at 0.10, runs 0.06, 0.08 and 0.10.
    const double step = time_.fixedDeltaTime;
    // Physics time never runs ahead of game time; the tolerance absorbs rounding of dt sums.
    while (time_.exactFixedTime + step <= time_.exactTime + kClockTolerance) {
        time_.exactFixedTime += step;
        time_.fixedTime = static_cast<float>(time_.exactFixedTime);
        time_.inFixedStep = true;
        // Hooks and physics systems read the step's own time and length here; the frame's values
        // return after the loop.
        time_.time = time_.fixedTime;
        time_.deltaTime = time_.fixedDeltaTime;
        Mark(FramePass::FixedUpdate);
        lists_.Run(ComponentLists::kFixed, [](Component& c) { c.FixedUpdate(); });
        Mark(FramePass::Physics);
        RunPhase(FramePhase::Physics);
    }
    time_.inFixedStep = false;
    time_.time = static_cast<float>(time_.exactTime);
    time_.deltaTime = static_cast<float>(dt);
}

void Engine::RunStartPass() {
    while (!startQueue_.empty()) {
        std::vector<Handle<Component>> queue;
        // Start may queue more components; they land in the emptied member queue and are handled
        // by the next round of this same pass.
        queue.swap(startQueue_);
        for (const Handle<Component>& h : queue) {
            Component* c = h.Get();
            if (!c) continue;
            c->queuedForStart_ = false;
            // A component disabled while waiting is dropped; its cleared queue flag lets a later
            // enabling queue it again.
            if (!c->live_ || c->started_) continue;
            // Set before the call, so a component that disables and re-enables itself inside Start
            // is not queued for a second Start.
            c->started_ = true;
            c->Start();
            // Start may have destroyed the component, so its id is resolved before c is touched
            // again.
            if (ObjectRegistry::Resolve(h.Id()) && c->live_) lists_.Join(*c);
        }
    }
}

void Engine::RunPhase(FramePhase phase) {
    auto& steps = systems_[static_cast<int>(phase)];
    for (std::size_t i = 0; i < steps.size(); ++i) steps[i]();
}

void Engine::AddSystem(FramePhase phase, std::function<void()> step) {
    systems_[static_cast<int>(phase)].push_back(std::move(step));
}

std::size_t Engine::UpdateListSize() const { return lists_.Size(ComponentLists::kUpdate); }

}  // namespace engine
