// Sequences and delayed calls driven through components and the real frame loop: refusal on
// inactive objects, wait timing in frames, Invoke / CancelInvoke / IsInvoking by name.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/Coroutine.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/support/Recorder.h"

namespace {

using enginetest::Lines;
using enginetest::Recorder;
using enginetest::Trace;
using enginetest::TraceOf;

// Shared base of the tests below. They schedule work on Recorder components, step a real engine
// with fixed frame times, and then read the order of events from the shared trace, where the
// recorders' hooks and the scheduled callbacks both write.
class SceneSequences : public enginetest::RecorderTest {};

// The flag is set before the first suspension, so it tells whether starting the sequence ran its
// body at once. The wait that follows keeps the sequence alive, so it can still be counted as
// running.
engine::Co Mark(bool* ran) {
    *ran = true;
    co_await engine::NextFrame{};
}

struct StartCase {
    const char* name;
    bool objectActive;
    bool componentEnabled;
    bool starts;
};

class SceneSequenceStart : public SceneSequences, public ::testing::WithParamInterface<StartCase> {};

// No frame is run, so everything checked here is the direct result of StartCoroutine. A refusal
// shows in four ways together: the body never ran, nothing is counted for the component, the
// returned id equals a default one, and a warning was logged. A disabled component on an active
// object is not refused.
TEST_P(SceneSequenceStart, RefusedOnlyWhenTheObjectIsInactive) {
    const StartCase& c = GetParam();
    engine::Engine engine;
    Recorder* r = MakeRecorded(engine.scenes().CreateScene("Test"), "A");
    r->SetEnabled(c.componentEnabled);
    r->gameObject().SetActive(c.objectActive);
    bool ran = false;
    const engine::CoroutineId id = r->StartCoroutine(Mark(&ran));
    EXPECT_EQ(ran, c.starts);
    EXPECT_EQ(engine.coroutines().RunningCount(r->Id().Packed()), c.starts ? 1u : 0u);
    EXPECT_EQ(id != engine::CoroutineId{}, c.starts);
    EXPECT_EQ(log_.Contains("inactive", engine::LogLevel::Warning), !c.starts);
}

INSTANTIATE_TEST_SUITE_P(SceneStates, SceneSequenceStart,
                         ::testing::Values(StartCase{"ActiveEnabled", true, true, true},
                                           StartCase{"ActiveDisabled", true, false, true},
                                           StartCase{"InactiveEnabled", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The parameter is taken by value and so is kept in the coroutine's own frame, which matters
// because the hook that starts it returns long before the wait ends.
engine::Co WaitThenMark(double seconds) {
    Trace().push_back("began@" + std::to_string(engine::Time().frameCount));
    co_await engine::WaitSeconds{seconds};
    Trace().push_back("resumed@" + std::to_string(engine::Time().frameCount));
}

// The wait counts from frame 1, and even a zero wait gives up that frame. The expected frame is 1
// plus the number of whole steps needed, at least one: 0.25 s in steps of 0.1 needs three, so
// frame 4; 0.6 s in steps of 0.25 also needs three, so frame 4.
struct WaitCase {
    double dt;
    double seconds;
    std::uint64_t resumeFrame;  // started in frame 1's start pass
};

class SceneSequenceWait : public SceneSequences, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(SceneSequenceWait, WaitSecondsResumesInTheFirstFrameThatReachesTheTime) {
    const WaitCase& c = GetParam();
    engine::Engine engine;
    Recorder* r = MakeRecorded(engine.scenes().CreateScene("Test"), "A");
    r->on["Start"] = [&c](Recorder& self) { self.StartCoroutine(WaitThenMark(c.seconds)); };
    // Twelve frames run well past the latest expected frame, 4, so a late resume would show up in
    // the trace under a different frame number.
    for (int i = 0; i < 12; ++i) engine.Frame(c.dt);
    EXPECT_EQ(enginetest::TraceCount("began@1"), 1);
    EXPECT_EQ(enginetest::TraceCount("resumed@" + std::to_string(c.resumeFrame)), 1)
        << "dt " << c.dt << ", wait " << c.seconds;
    // Resumed after the frame's updates, before its late updates.
    const long resumed = enginetest::TraceIndex("resumed@" + std::to_string(c.resumeFrame));
    // The next check reads the entry just before this one, so an index of 0 or below has to stop
    // the test here.
    ASSERT_GT(resumed, 0);
    EXPECT_EQ(Trace()[static_cast<std::size_t>(resumed) - 1], "A:Update");
    EXPECT_EQ(Trace()[static_cast<std::size_t>(resumed) + 1], "A:LateUpdate");
}

INSTANTIATE_TEST_SUITE_P(SceneTimings, SceneSequenceWait,
                         ::testing::Values(WaitCase{0.25, 0.5, 3}, WaitCase{0.25, 0.0, 2}, WaitCase{0.125, 0.25, 3},
                                           WaitCase{0.1, 0.25, 4}, WaitCase{0.25, 0.6, 4}));

TEST_F(SceneSequences, CancelInvokeRemovesEveryCallOfThatNameOnThatComponentOnly) {
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("Test");
    Recorder* a = MakeRecorded(scene, "A");
    Recorder* b = MakeRecorded(scene, "B");
    a->Invoke("x", 0.25f, [] { Trace().push_back("A:x"); });
    a->Invoke("x", 0.5f, [] { Trace().push_back("A:x"); });
    a->InvokeRepeating("x", 0.25f, 0.25f, [] { Trace().push_back("A:x"); });
    a->Invoke("y", 0.25f, [] { Trace().push_back("A:y"); });
    b->Invoke("x", 0.25f, [] { Trace().push_back("B:x"); });

    // Covers both one-shot calls and the repeating one, while the other name on A and the same
    // name on B must survive.
    a->CancelInvoke("x");
    EXPECT_FALSE(a->IsInvoking("x"));
    EXPECT_TRUE(a->IsInvoking("y"));
    EXPECT_TRUE(b->IsInvoking("x"));
    engine.RunFor(1.0, 0.125);
    // Both remaining calls are due at 0.25 s, and the expected order is the order in which they
    // were scheduled.
    EXPECT_EQ(TraceOf({"x", "y"}), (Lines{"A:y", "B:x"}));
    EXPECT_FALSE(a->IsInvoking("y"));
    EXPECT_FALSE(b->IsInvoking("x"));
}

TEST_F(SceneSequences, InvokeRunsAfterTheUpdatesOfTheFrameThatReachesItsTime) {
    engine::Engine engine;
    Recorder* a = MakeRecorded(engine.scenes().CreateScene("Test"), "A");
    a->Invoke("x", 0.5f, [] { Trace().push_back("x@" + std::to_string(engine::Time().frameCount)); });
    // Frames are 0.25 s long. The repeating call is first due at 0.25 s, in frame 1, and then
    // every 0.5 s, so in frames 3, 5 and 7; the next time, 2.25 s, lies beyond the 2 s run. The
    // single call at 0.5 s falls in frame 2.
    a->InvokeRepeating("r", 0.25f, 0.5f, [] { Trace().push_back("r@" + std::to_string(engine::Time().frameCount)); });
    engine.RunFor(2.0, 0.25);
    EXPECT_EQ(TraceOf({"x@2", "r@1", "r@3", "r@5", "r@7"}), (Lines{"r@1", "x@2", "r@3", "r@5", "r@7"}));
    EXPECT_EQ(Trace()[static_cast<std::size_t>(enginetest::TraceIndex("x@2")) - 1], "A:Update");
    EXPECT_TRUE(a->IsInvoking("r")) << "a repeating call stays pending";
    // Without a name, the call also ends the repeating call that would otherwise stay pending.
    a->CancelInvoke();
    EXPECT_FALSE(a->IsInvoking("r"));
}

TEST_F(SceneSequences, InvokeWithAFloatDelayRunsWhenThatMuchTimeHasPassed) {
    engine::Engine engine;
    Recorder* a = MakeRecorded(engine.scenes().CreateScene("Test"), "A");
    // As a double, 0.3f is about 0.300000012, slightly more than the sum of three steps of 0.1.
    // Comparing the two directly would delay the call to frame 4, so the timing has to allow for
    // float rounding.
    a->Invoke("x", 0.3f, [] { Trace().push_back("x@" + std::to_string(engine::Time().frameCount)); });
    engine.RunFor(1.0, 0.1);
    EXPECT_EQ(enginetest::TraceCount("x@3"), 1) << "0.3 s have passed after three frames of 0.1 s";
}

TEST_F(SceneSequences, InvokeKeepsRunningWhileTheComponentIsDisabled) {
    engine::Engine engine;
    Recorder* a = MakeRecorded(engine.scenes().CreateScene("Test"), "A");
    a->Invoke("x", 0.25f, [] { Trace().push_back("A:x"); });
    a->SetEnabled(false);
    // The delay is reached in the second of four frames; the remaining two would reveal a repeated
    // call.
    engine.RunFor(0.5, 0.125);
    EXPECT_EQ(enginetest::TraceCount("A:x"), 1);
}

}  // namespace
