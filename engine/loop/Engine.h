#pragma once
// The engine context: clocks, input, randomness, scenes, schedulers and the frame loop.
//
// Frame order (one call of Frame):
//   1. input: the keyboard applies the key events queued since the last frame;
//   2. scene loading: background loads advance; a load allowed to activate is activated;
//   3. start pass: Start for every enabled component that has not started;
//   4. physics: as many fixed steps as the accumulated time asks; each step runs every
//      FixedUpdate, then the physics systems (overlaps, then trigger enter/stay/exit);
//   5. start pass again (for components enabled during the physics steps);
//   6. Update of every started, enabled component, in the order they joined the update list
//      (at Start, or when enabled again later); components enabled during this pass are
//      updated from the next frame on;
//   7. sequences resume (waits that are over), then due delayed calls run;
//   8. tween systems; 9. LateUpdate; 10. render systems;
//   11. end of frame: queued and due delayed destructions are carried out.
// Exactly one Engine exists at a time; game code reaches it through the free functions below.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/DelayedCalls.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/input/Keyboard.h"
#include "engine/loop/ComponentLists.h"
#include "engine/math/Random.h"
#include "engine/time/GameTime.h"
#include "engine/tween/TweenManager.h"

namespace engine {

class Object;
class Component;
class GameObject;
class SceneManager;
class AssetDatabase;
class PhysicsWorld;

// Where in the frame a subsystem's step runs.
enum class FramePhase { Physics, Tweens, Render, EndOfFrame };

// The passes of one frame in the order they begin, for a probe that measures each one (see
// Engine::SetPassProbe). Schedulers: sequences and delayed calls; Tweens: the tween manager and
// the tween-phase systems; Done: the frame is over.
enum class FramePass {
    Input,
    Loading,
    Start,
    FixedUpdate,
    Physics,
    Update,
    Schedulers,
    Tweens,
    LateUpdate,
    Render,
    EndOfFrame,
    Done
};

class Engine {
public:
    struct Config {
        // Length of one physics step, seconds.
        float fixedDeltaTime = 0.02f;
        // Seed of the shared random source.
        std::uint64_t seed = 0;
        // Real time comes from the frames (reproducible) instead of the monotonic clock.
        bool frameDerivedRealtime = true;
    };

    explicit Engine(Config config);
    Engine() : Engine(Config{}) {}
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The live engine; fatal when there is none.
    static Engine& Current();
    // The live engine or nullptr.
    static Engine* TryCurrent() { return current_; }

    // Runs one frame that lasts `dt` seconds (clamped to time().maximumDeltaTime).
    void Frame(double dt);
    // Runs frames of `dt` until `seconds` of game time have passed.
    void RunFor(double seconds, double dt);

    GameTime& time() { return time_; }
    Keyboard& keyboard() { return keyboard_; }
    Random& random() { return random_; }
    SceneManager& scenes() { return *scenes_; }
    AssetDatabase& assets() { return *assets_; }
    // The overlap world: colliders, trigger contacts and overlap queries.
    PhysicsWorld& physics() { return *physics_; }
    CoroutineScheduler& coroutines() { return coroutines_; }
    DelayedCalls& delayedCalls() { return delayedCalls_; }
    // The tweens and tween sequences, advanced at the tweens step of each frame.
    TweenManager& tweens() { return tweens_; }
    // Developer mode: debug shortcuts and tools are on (off for players).
    bool developerMode() const { return developerMode_; }
    void SetDeveloperMode(bool on) { developerMode_ = on; }
    // True once the engine has begun shutting down (the application quits).
    bool isQuitting() const { return quitting_; }
    // Raised once when the application starts to quit, before the scenes are unloaded.
    Event<> applicationQuit;

    // The persistent data folder (saves, logs); set by the front end at start-up.
    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    void SetDataFolder(std::filesystem::path folder) { dataFolder_ = std::move(folder); }
    // The clock the schedulers run on.
    FrameClock Clock() const { return FrameClock{time_.exactTime, time_.frameCount}; }

    // Adds a subsystem step to a phase of every frame; steps of a phase run in add order.
    void AddSystem(FramePhase phase, std::function<void()> step);

    // Queues the destruction of a scene object or component: at the end of this frame, or
    // at the end of the first frame at which `delay` seconds of game time have passed.
    void Destroy(Object* object, float delay = 0.0f);
    // Destroys at once (OnDisable, OnDestroy, then the memory); handles go empty now.
    void DestroyImmediate(Object* object);

    // Number of components in the update list (for tests and benchmarks).
    std::size_t UpdateListSize() const;

    // A probe called as each pass of a frame begins, with `context` (for benchmarks that
    // count a pass's work); nullptr removes it. A frame without a probe pays one test a pass.
    using PassProbe = void (*)(FramePass pass, void* context);
    void SetPassProbe(PassProbe probe, void* context) {
        probe_ = probe;
        probeContext_ = context;
    }

private:
    friend class Component;
    friend class GameObject;

    // Lifecycle driving, used by Component and GameObject.
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void CreateComponent(Component& c);
    void ForgetComponent(Component& c);
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);

    void Mark(FramePass pass) {
        if (probe_) probe_(pass, probeContext_);
    }
    void RunStartPass();
    void RunFixedSteps(double dt);
    void RunPhase(FramePhase phase);
    void RunEndOfFrame();
    void AdvanceClocks(double dt);
    void DestroyGameObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);

    static inline Engine* current_ = nullptr;

    Config config_;
    bool quitting_ = false;
    bool developerMode_ = false;
    std::filesystem::path dataFolder_;
    GameTime time_;
    Keyboard keyboard_;
    Random random_;
    CoroutineScheduler coroutines_;
    DelayedCalls delayedCalls_;
    TweenManager tweens_;
    std::unique_ptr<AssetDatabase> assets_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<PhysicsWorld> physics_;
    ComponentLists lists_;
    std::vector<Handle<Component>> startQueue_;
    std::vector<std::function<void()>> systems_[4];
    double fixedAccumulator_ = 0.0;
    double startRealtime_ = 0.0;
    struct PendingDestroy {
        ObjectId id;
        double due;
    };
    std::vector<PendingDestroy> destroyQueue_;
    PassProbe probe_ = nullptr;
    void* probeContext_ = nullptr;
};

// --- Free functions over the live engine, for game code ---
// The clocks.
inline const GameTime& Time() { return Engine::Current().time(); }
// The keyboard.
inline const Keyboard& Input() { return Engine::Current().keyboard(); }
// The persistent data folder.
inline const std::filesystem::path& PersistentDataPath() { return Engine::Current().dataFolder(); }
// The shared seeded random source.
inline Random& GameRandom() { return Engine::Current().random(); }
// Queued destruction (see Engine::Destroy); nullptr is ignored.
void Destroy(Object* object, float delay = 0.0f);
// Immediate destruction (see Engine::DestroyImmediate); nullptr is ignored.
void DestroyImmediate(Object* object);

}  // namespace engine
