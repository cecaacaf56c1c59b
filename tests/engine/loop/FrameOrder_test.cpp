// The frame loop: the order of the phases within one frame, the physics step count, the
// clocks seen inside the steps, and which components sit in the update list.
#include <gtest/gtest.h>

#include "engine/core/Coroutine.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/support/Recorder.h"

namespace {

using enginetest::Recorder;
using enginetest::Trace;
using enginetest::TraceOf;

class LoopFrame : public enginetest::RecorderTest {};

// Waits before it records, so starting it leaves no trace; each later resume adds one "sequence".
// It never finishes by itself.
engine::Co ResumeEachFrame() {
    for (;;) {
        co_await engine::NextFrame{};
        Trace().push_back("sequence");
    }
}

// Overrides only FixedUpdate: it belongs in the fixed list, not the update list.
class FixedOnly : public engine::Component {
public:
    void FixedUpdate() override {}
};

// Inherits its Update from Recorder: detection must see through the base.
class DerivedRecorder : public Recorder {};

// Two components show that each phase finishes for all of them before the next begins. The first
// frame also contains creation and Start; the second shows the steady order, with the coroutine
// resuming after the updates and before delayed calls.
TEST_F(LoopFrame, PhasesRunInTheDocumentedOrder) {
    // A quarter second is exact in binary, so a frame of 0.25 holds exactly one physics step and
    // rounding cannot add or lose one.
    engine::Engine engine(engine::Engine::Config{.fixedDeltaTime = 0.25f});
    engine::Scene& scene = engine.scenes().CreateScene("Test");
    for (auto [phase, name] :
         {std::pair{engine::FramePhase::Physics, "physics"}, std::pair{engine::FramePhase::Tweens, "tweens"},
          std::pair{engine::FramePhase::Render, "render"}, std::pair{engine::FramePhase::EndOfFrame, "end of frame"}})
        engine.AddSystem(phase, [name = std::string(name)] { Trace().push_back(name); });
    Recorder* a = MakeRecorded(scene, "A");
    a->on["Start"] = [](Recorder& r) { r.StartCoroutine(ResumeEachFrame()); };
    // Each Update queues a call with no delay. It comes due in the same frame, but only after B
    // has updated too.
    a->on["Update"] = [](Recorder& r) { r.Invoke("call", 0.0f, [] { Trace().push_back("delayed call"); }); };
    MakeRecorded(scene, "B");

    engine.Frame(0.25);
    EXPECT_EQ(Trace(),
              (enginetest::Lines{"A:OnCreate", "A:OnEnable", "B:OnCreate", "B:OnEnable", "A:Start", "B:Start",
                                 "A:FixedUpdate", "B:FixedUpdate", "physics", "A:Update", "B:Update", "delayed call",
                                 "tweens", "A:LateUpdate", "B:LateUpdate", "render", "end of frame"}))
        << "the sequence began in this frame, so it does not resume before the next";

    Trace().clear();
    engine.Frame(0.25);
    EXPECT_EQ(Trace(),
              (enginetest::Lines{"A:FixedUpdate", "B:FixedUpdate", "physics", "A:Update", "B:Update", "sequence",
                                 "delayed call", "tweens", "A:LateUpdate", "B:LateUpdate", "render", "end of frame"}));
}

// One row runs `frames` frames of `dt` seconds each and expects `steps` physics steps in total.
// The rows below all add up to one second, which is 50 steps of 0.02.
struct StepCase {
    double dt;
    int frames;
    int steps;
    const char* why;
};

class LoopFixedSteps : public LoopFrame, public ::testing::WithParamInterface<StepCase> {};

// The step count must depend on the game time passed and not on the frame rate. At 0.05 a frame is
// worth 2.5 steps, so the remainder has to carry over: 20 frames give 50 steps, where dropping it
// would give 40.
TEST_P(LoopFixedSteps, StepCountFollowsGameTimeAndStepsSeeTheFixedClock) {
    const StepCase& c = GetParam();
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("Test");
    int steps = 0;
    int updates = 0;
    // Starts at zero, so even the first step must see a fixed time above zero, and each later step
    // a larger one.
    float lastFixedTime = 0.0f;
    Recorder* r = MakeRecorded(scene, "A");
    r->on["FixedUpdate"] = [&](Recorder&) {
        ++steps;
        const engine::GameTime& t = engine::Time();
        EXPECT_TRUE(t.inFixedStep);
        // Inside a step the ordinary clock fields show the fixed clock, so code reading deltaTime
        // works in either update.
        EXPECT_FLOAT_EQ(t.deltaTime, t.fixedDeltaTime);
        EXPECT_FLOAT_EQ(t.time, t.fixedTime);
        EXPECT_GT(t.fixedTime, lastFixedTime);
        lastFixedTime = t.fixedTime;
    };
    r->on["Update"] = [&](Recorder&) {
        ++updates;
        // The frame clock must be back in place once the steps are done, whatever number of them
        // ran.
        EXPECT_FALSE(engine::Time().inFixedStep);
        EXPECT_FLOAT_EQ(engine::Time().deltaTime, static_cast<float>(c.dt));
    };
    for (int i = 0; i < c.frames; ++i) engine.Frame(c.dt);
    EXPECT_EQ(steps, c.steps) << c.why;
    EXPECT_EQ(updates, c.frames);
    EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(LoopOneSecond, LoopFixedSteps,
                         ::testing::Values(StepCase{1.0 / 60.0, 60, 50, "60 fps: a step on most frames, none on some"},
                                           StepCase{0.05, 20, 50, "20 fps: two or three steps a frame"},
                                           StepCase{0.1, 10, 50, "10 fps: five steps a frame"}));

TEST_F(LoopFrame, LongFrameIsClampedSoPhysicsCannotSpiral) {
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("Test");
    int steps = 0;
    MakeRecorded(scene, "A")->on["FixedUpdate"] = [&](Recorder&) { ++steps; };
    engine.Frame(1.0);
    EXPECT_FLOAT_EQ(engine.time().deltaTime, 1.0f / 3.0f);
    EXPECT_NEAR(engine.time().exactTime, 1.0 / 3.0, 1e-6);
    EXPECT_EQ(steps, 16);  // 0.32 s of steps fit in a third of a second
}

// Sixty additions of 1/60 need not give exactly 1.0 in binary. The frame count is compared
// exactly, so an extra frame caused by rounding would show here.
TEST_F(LoopFrame, RunForRunsWholeFramesUntilTheTimeHasPassed) {
    engine::Engine engine;
    engine.RunFor(1.0, 1.0 / 60.0);
    EXPECT_EQ(engine.time().frameCount, 60u);
    EXPECT_NEAR(engine.time().exactTime, 1.0, 1e-9);
}

TEST_F(LoopFrame, LateUpdateFollowsEveryUpdate) {
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("Test");
    MakeRecorded(scene, "A");
    MakeRecorded(scene, "B");
    MakeRecorded(scene, "C");
    engine.Frame(0.01);  // shorter than a physics step
    EXPECT_EQ(TraceOf({"Update", "LateUpdate"}),
              (enginetest::Lines{"A:Update", "B:Update", "C:Update", "A:LateUpdate", "B:LateUpdate", "C:LateUpdate"}));
}

// Of the four components only two belong in the list: the plain recorder and the one that inherits
// its Update. Disabling takes one out, and enabling it again needs no second Start.
TEST_F(LoopFrame, UpdateListHoldsOnlyStartedEnabledComponentsThatOverrideUpdate) {
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("Test");
    Recorder* updating = MakeRecorded(scene, "Updating");
    scene.CreateObject("Quiet")->AddComponent<enginetest::QuietRecorder>();
    scene.CreateObject("Fixed")->AddComponent<FixedOnly>();
    scene.CreateObject("Derived")->AddComponent<DerivedRecorder>();
    EXPECT_EQ(engine.UpdateListSize(), 0u) << "nothing joins before its Start";

    engine.Frame(0.01);
    EXPECT_EQ(engine.UpdateListSize(), 2u) << "Recorder and the type that inherits its Update";

    updating->SetEnabled(false);
    engine.Frame(0.01);
    EXPECT_EQ(engine.UpdateListSize(), 1u);
    updating->SetEnabled(true);
    EXPECT_EQ(engine.UpdateListSize(), 2u) << "a started component rejoins at once";
}

TEST_F(LoopFrame, UpdatesRunInTheOrderTheComponentsJoinedTheList) {
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("Test");
    Recorder* a = MakeRecorded(scene, "A");
    MakeRecorded(scene, "B");
    engine.Frame(0.01);
    Trace().clear();
    engine.Frame(0.01);
    EXPECT_EQ(TraceOf({"Update"}), (enginetest::Lines{"A:Update", "B:Update"})) << "the order they started";
    // Disabling gives up A's place: the list goes from A, B to B alone and then to B, A. Code that
    // relies on update order has to expect this.
    a->SetEnabled(false);
    a->SetEnabled(true);
    Trace().clear();
    engine.Frame(0.01);
    EXPECT_EQ(TraceOf({"Update"}), (enginetest::Lines{"B:Update", "A:Update"})) << "a re-enabled one joins at the end";
}

}  // namespace
