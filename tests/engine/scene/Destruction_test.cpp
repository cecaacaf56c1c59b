// Destruction: queued (end of frame), delayed, immediate; the hooks it runs; children going
// with their parent; and what a destroyed component leaves scheduled (nothing).
#include <gtest/gtest.h>

#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/support/Recorder.h"

namespace {

using enginetest::Lines;
using enginetest::Recorder;
using enginetest::Trace;
using enginetest::TraceIndex;
using enginetest::TraceOf;

// Shared base of the destruction tests. They watch objects through handles, which turn false once
// the target is gone, and compare the hook order in the shared trace; raw pointers to a destroyed
// target are not followed.
class SceneDestruction : public enginetest::RecorderTest {};

// Never finishes by itself, so its running count can reach zero only if something else ends it.
// The first trace line comes after one wait, not at the start.
engine::Co Forever(std::string label) {
    for (;;) {
        co_await engine::NextFrame{};
        Trace().push_back(label + ":sequence");
    }
}

TEST_F(SceneDestruction, DestroyIsCarriedOutAtTheEndOfTheFrame) {
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("Test");
    Recorder* a = MakeRecorded(scene, "A");
    Recorder* b = MakeRecorded(scene, "B");
    const engine::Handle<engine::GameObject> target(&b->gameObject());
    // This system reports what it sees in the end-of-frame phase. It must still find B alive,
    // which places queued destruction after the systems of that phase.
    engine.AddSystem(engine::FramePhase::EndOfFrame,
                     [&] { Trace().push_back(std::string("end of frame: ") + (target ? "B alive" : "B gone")); });
    // A plain frame first gets the start-up hooks out of the way, so the frame under test contains
    // just the regular passes.
    engine.Frame(0.01);

    // The hooks capture the handle by reference; it is a local of the test and outlives both
    // frames that use it.
    a->on["Update"] = [&](Recorder&) { engine::Destroy(target.Get()); };
    a->on["LateUpdate"] = [&](Recorder&) {
        EXPECT_TRUE(target) << "usable for the rest of the frame";
        EXPECT_TRUE(target->IsDestroyQueued());
    };
    Trace().clear();
    engine.Frame(0.01);
    EXPECT_FALSE(target);
    EXPECT_EQ(TraceOf({"Update", "LateUpdate", "OnDisable", "OnDestroy"}),
              (Lines{"A:Update", "B:Update", "A:LateUpdate", "B:LateUpdate", "B:OnDisable", "B:OnDestroy"}))
        << "B is later in the update list and still updated in the frame it is destroyed";
    EXPECT_LT(TraceIndex("end of frame: B alive"), TraceIndex("B:OnDisable"));
}

// Three objects update in creation order. Queued still gets its late update and goes at the end of
// the frame. Now goes in the middle of its own Update, so its OnDisable and OnDestroy appear
// before After's update and it has no late update. After shows that the pass carries on in both
// cases.
TEST_F(SceneDestruction, ComponentDestroyingItsOwnObjectInUpdate) {
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("Test");
    Recorder* queued = MakeRecorded(scene, "Queued");
    Recorder* now = MakeRecorded(scene, "Now");
    const engine::Handle<engine::GameObject> queuedObject(&queued->gameObject());
    const engine::Handle<engine::GameObject> nowObject(&now->gameObject());
    queued->on["Update"] = [](Recorder& self) { engine::Destroy(&self.gameObject()); };
    // OnDisable and OnDestroy run inside this call, before the Update hook returns, so the hook
    // must not use self afterwards.
    now->on["Update"] = [](Recorder& self) { engine::DestroyImmediate(&self.gameObject()); };
    MakeRecorded(scene, "After");
    Trace().clear();

    engine.Frame(0.01);
    EXPECT_FALSE(queuedObject);
    EXPECT_FALSE(nowObject);
    EXPECT_EQ(TraceOf({"Update", "LateUpdate", "OnDisable", "OnDestroy"}),
              (Lines{"Queued:Update", "Now:Update", "Now:OnDisable", "Now:OnDestroy", "After:Update",
                     "Queued:LateUpdate", "After:LateUpdate", "Queued:OnDisable", "Queued:OnDestroy"}));
    // Another frame runs over the shortened lists, and After is the one root left.
    engine.Frame(0.01);
    EXPECT_EQ(scene.rootCount(), 1u);
}

// The two ways differ just in timing: a queued component still receives its update in the current
// frame, an immediately destroyed one does not.
struct LaterCase {
    const char* name;
    bool immediate;
    bool updatedThisFrame;
};

class SceneDestroyLater : public SceneDestruction, public ::testing::WithParamInterface<LaterCase> {};

TEST_P(SceneDestroyLater, DestroyingALaterComponentDuringAnEarlierUpdate) {
    const LaterCase& c = GetParam();
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("Test");
    Recorder* a = MakeRecorded(scene, "A");
    Recorder* b = MakeRecorded(scene, "B");
    MakeRecorded(scene, "C");
    // Runs the components' start-up first, so the destruction meets an update list that is already
    // in regular use.
    engine.Frame(0.01);
    const engine::Handle<Recorder> victim(b);
    // The hook stays installed, so the last frame calls it again when the handle no longer has a
    // target. Both destroy functions have to accept what Get() returns then.
    a->on["Update"] = [&](Recorder&) {
        if (c.immediate)
            engine::DestroyImmediate(victim.Get());
        else
            engine::Destroy(victim.Get());
    };
    Trace().clear();
    engine.Frame(0.01);
    EXPECT_EQ(enginetest::TraceCount("B:Update"), c.updatedThisFrame ? 1 : 0);
    EXPECT_EQ(enginetest::TraceCount("C:Update"), 1) << "the pass goes on past the hole";
    EXPECT_EQ(enginetest::TraceCount("B:OnDestroy"), 1);
    EXPECT_FALSE(victim);
    EXPECT_NE(scene.Find("B"), nullptr) << "only the component went";
    Trace().clear();
    // One frame later the pass must visit A and C just once each, with no trace of the removed
    // entry.
    engine.Frame(0.01);
    EXPECT_EQ(TraceOf({"Update"}), (Lines{"A:Update", "C:Update"}));
}

INSTANTIATE_TEST_SUITE_P(SceneModes, SceneDestroyLater,
                         ::testing::Values(LaterCase{"Queued", false, true}, LaterCase{"Immediate", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The delay counts from time 0, before the first frame. With steps of 0.2 and a delay of 0.5 the
// object exists at 0.2 and 0.4 and is gone at 0.6, so two frames alive. Reaching the delay exactly
// is enough: steps of 0.25 give one frame alive, and a zero delay gives none.
struct DelayCase {
    double dt;
    float delay;
    int framesAlive;  // frames after which the object still exists
};

class SceneDelayedDestroy : public SceneDestruction, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(SceneDelayedDestroy, CarriedOutAtTheEndOfTheFirstFrameThatPassedTheDelay) {
    const DelayCase& c = GetParam();
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("Test");
    const engine::Handle<engine::GameObject> h(&MakeRecorded(scene, "A")->gameObject());
    engine::Destroy(h.Get(), c.delay);
    // Skipped altogether for a zero delay, where the single frame after the loop must already
    // remove the object.
    for (int i = 0; i < c.framesAlive; ++i) {
        engine.Frame(c.dt);
        ASSERT_TRUE(h) << "after frame " << i + 1 << " at t=" << engine.time().exactTime;
    }
    engine.Frame(c.dt);
    EXPECT_FALSE(h) << "at t=" << engine.time().exactTime;
    EXPECT_EQ(enginetest::TraceCount("A:OnDestroy"), 1);
}

INSTANTIATE_TEST_SUITE_P(SceneDelays, SceneDelayedDestroy,
                         ::testing::Values(DelayCase{0.25, 0.5f, 1}, DelayCase{0.2, 0.5f, 2}, DelayCase{0.25, 0.0f, 0},
                                           DelayCase{0.125, 1.0f, 7}, DelayCase{0.1, 0.3f, 2}));

TEST_F(SceneDestruction, DestroyImmediateTakesTheChildrenAndFreesEverySlot) {
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("Test");
    // Taken after the scene exists but before any object does, so the later comparison covers
    // exactly what this test creates.
    const std::size_t before = engine::ObjectRegistry::LiveCount();
    Recorder* parent = MakeRecorded(scene, "P");
    Recorder* child = MakeRecorded(scene, "C");
    Recorder* grandchild = MakeRecorded(scene, "G");
    // Parenting turns three roots into one chain P > C > G, so destroying P has to empty the
    // scene's root list.
    child->transform().SetParent(&parent->transform());
    grandchild->transform().SetParent(&child->transform());
    // One handle watches an object and the other a component two levels down, so both kinds of
    // target are checked.
    const engine::Handle<engine::GameObject> hc(&child->gameObject());
    const engine::Handle<Recorder> hg(grandchild);
    engine.Frame(0.01);
    Trace().clear();

    engine::DestroyImmediate(&parent->gameObject());
    EXPECT_FALSE(hc);
    EXPECT_FALSE(hg);
    EXPECT_EQ(scene.rootCount(), 0u);
    EXPECT_EQ(engine::ObjectRegistry::LiveCount(), before);
    for (const char* name : {"P", "C", "G"}) {
        const std::string n = name;
        EXPECT_EQ(enginetest::TraceCount(n + ":OnDisable"), 1) << n;
        EXPECT_EQ(enginetest::TraceCount(n + ":OnDestroy"), 1) << n;
        // Fixes the hook order within each object, but leaves open in which order parent and
        // children are taken.
        EXPECT_LT(TraceIndex(n + ":OnDisable"), TraceIndex(n + ":OnDestroy")) << n;
    }
    // The size of the update list is checked once a further frame has passed over it.
    engine.Frame(0.01);
    EXPECT_EQ(engine.UpdateListSize(), 0u);
}

TEST_F(SceneDestruction, HooksDependOnWhatTheComponentWentThrough) {
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("Test");
    engine::GameObject* never = scene.CreateObject("Never");
    // The object is switched off before the component is added; on an active object, adding it
    // would run OnCreate straight away.
    never->SetActive(false);
    never->AddComponent<Recorder>();  // never created: no OnCreate, so no OnDestroy
    Recorder* disabled = MakeRecorded(scene, "Disabled");
    disabled->SetEnabled(false);  // created, not enabled: OnDestroy without a second OnDisable
    // Drops the start-up hooks and the OnDisable caused by switching the component off, so the
    // trace holds what destruction itself runs.
    Trace().clear();

    engine::DestroyImmediate(never);
    engine::DestroyImmediate(&disabled->gameObject());
    EXPECT_EQ(Trace(), (Lines{"Disabled:OnDestroy"}));
}

TEST_F(SceneDestruction, DestroyingAComponentKeepsItsObject) {
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("Test");
    Recorder* a = MakeRecorded(scene, "A");
    engine::GameObject& go = a->gameObject();
    // Queued, so the component still exists until the frame below, whereas the refusal of the
    // transform is logged at the call.
    engine::Destroy(a);
    engine::Destroy(&go.transform());  // refused: the transform goes only with its object
    EXPECT_TRUE(log_.Contains("Transform cannot be destroyed", engine::LogLevel::Error));
    engine.Frame(0.01);
    EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
    // The one component left is the transform.
    EXPECT_EQ(go.Components().size(), 1u);
    EXPECT_EQ(scene.Find("A"), &go);
    EXPECT_EQ(TraceOf({"OnDisable", "OnDestroy"}), (Lines{"A:OnDisable", "A:OnDestroy"}));
}

// A plain function pointer is enough because the lambdas in the table capture nothing.
struct LeftoverCase {
    const char* name;
    void (*destroy)(Recorder&);
};

class SceneDestroyedLeftovers : public SceneDestruction, public ::testing::WithParamInterface<LeftoverCase> {};

// The component leaves a running sequence, a single call, a repeating call and a call scheduled
// from its own OnDestroy. Whichever way it is destroyed, none of them may run afterwards and none
// may remain registered under its key.
TEST_P(SceneDestroyedLeftovers, SequencesAndDelayedCallsOfADestroyedComponentNeverRun) {
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("Test");
    Recorder* a = MakeRecorded(scene, "A");
    // Copied out first, because the component cannot be asked for its id once it is destroyed.
    const engine::OwnerKey key = a->Id().Packed();
    a->StartCoroutine(Forever("A"));
    a->Invoke("once", 0.1f, [] { Trace().push_back("A:once"); });
    a->InvokeRepeating("again", 0.05f, 0.05f, [] { Trace().push_back("A:again"); });
    // Scheduled while the component is already being destroyed. Cleaning up before this hook, and
    // still accepting calls during it, would leave this one behind, and its zero delay would make
    // it run in the next frame.
    a->on["OnDestroy"] = [](Recorder& self) { self.Invoke("late", 0.0f, [] { Trace().push_back("A:late"); }); };
    // This frame is shorter than the delays of 0.05 and 0.1 s, so both calls are still pending
    // when the destruction begins.
    engine.Frame(0.01);
    Trace().clear();

    GetParam().destroy(*a);
    engine.Frame(0.01);  // a queued destruction is carried out here
    // With a queued destruction the sequence may still run during the frame above, which is
    // allowed; it must not count as a leftover.
    Trace().clear();
    engine.RunFor(1.0, 0.05);
    EXPECT_EQ(TraceOf({"sequence", "once", "again", "late"}), Lines{});
    EXPECT_EQ(engine.coroutines().RunningCount(key), 0u);
    EXPECT_FALSE(engine.delayedCalls().IsPending(key));
}

INSTANTIATE_TEST_SUITE_P(
    SceneWays, SceneDestroyedLeftovers,
    ::testing::Values(LeftoverCase{"Component", [](Recorder& r) { engine::DestroyImmediate(&r); }},
                      LeftoverCase{"Object", [](Recorder& r) { engine::DestroyImmediate(&r.gameObject()); }},
                      LeftoverCase{"QueuedObject", [](Recorder& r) { engine::Destroy(&r.gameObject()); }},
                      LeftoverCase{"Parent",
                                   [](Recorder& r) {
                                       // The parent is created on the spot and is the object that
                                       // gets destroyed, so the component goes merely as part of a
                                       // child.
                                       engine::GameObject* p = r.gameObject().scene()->CreateObject("P");
                                       r.transform().SetParent(&p->transform());
                                       engine::Destroy(p);
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
