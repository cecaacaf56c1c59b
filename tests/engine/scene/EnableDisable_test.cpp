// Enabling and disabling components and activating and deactivating objects: which hooks run,
// what happens to updates and sequences, and activeSelf versus activeInHierarchy.
#include <gtest/gtest.h>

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

// Shared base of the enable and activation tests. They flip a component's own switch or an
// object's active flag, sometimes between frames and sometimes with no frame at all, and read from
// the shared trace which hooks ran. Clearing the trace just before a step narrows the comparison
// to that step.
class LifecycleEnable : public enginetest::RecorderTest {};

// Adds a line for each frame in which it is resumed and never ends by itself, so both its trace
// lines and its running count show whether something stopped it.
engine::Co Tick(std::string label) {
    for (;;) {
        co_await engine::NextFrame{};
        Trace().push_back(label + ":sequence");
    }
}

// Running sequences are counted by the id of the component that started them, so parent and child
// can be checked separately.
std::size_t Sequences(engine::Engine& engine, const engine::Component& c) {
    return engine.coroutines().RunningCount(c.Id().Packed());
}

TEST_F(LifecycleEnable, DisablingAComponentStopsItsUpdatesButNotItsSequences) {
    engine::Engine engine;
    Recorder* a = MakeRecorded(engine.scenes().CreateScene("Test"), "A");
    a->StartCoroutine(Tick("A"));
    engine.Frame(0.05);

    Trace().clear();
    a->SetEnabled(false);
    // No frame has run since the switch, so OnDisable must have come from SetEnabled itself.
    EXPECT_EQ(Trace(), (Lines{"A:OnDisable"}));
    EXPECT_FALSE(a->enabled());
    EXPECT_FALSE(a->isActiveAndEnabled());
    engine.Frame(0.05);
    // The whole trace is compared instead of selected hooks, so a stray pass of any kind would
    // fail here.
    EXPECT_EQ(Trace(), (Lines{"A:OnDisable", "A:sequence"})) << "no Update, FixedUpdate or LateUpdate";
    EXPECT_EQ(Sequences(engine, *a), 1u);

    Trace().clear();
    a->SetEnabled(true);
    engine.Frame(0.01);
    EXPECT_EQ(TraceOf({"OnCreate", "OnEnable", "Start", "Update"}), (Lines{"A:OnEnable", "A:Update"}))
        << "no second OnCreate or Start";
}

// The counterpart of the previous test: switching off an object, unlike switching off a component,
// ends the sequences in its whole tree. Switching it back on brings back the updates but not the
// sequences.
TEST_F(LifecycleEnable, DeactivatingAnObjectDisablesItsTreeAndEndsTheirSequences) {
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("Test");
    Recorder* parent = MakeRecorded(scene, "P");
    Recorder* child = MakeRecorded(scene, "C");
    child->transform().SetParent(&parent->transform());
    parent->StartCoroutine(Tick("P"));
    child->StartCoroutine(Tick("C"));
    engine.Frame(0.01);

    Trace().clear();
    parent->gameObject().SetActive(false);
    // The hooks run from the parent down to the child, and again in that order on reactivation.
    EXPECT_EQ(TraceOf({"OnDisable"}), (Lines{"P:OnDisable", "C:OnDisable"}));
    EXPECT_EQ(Sequences(engine, *parent), 0u);
    EXPECT_EQ(Sequences(engine, *child), 0u);
    EXPECT_TRUE(child->enabled()) << "the component's own switch is untouched";
    EXPECT_FALSE(child->isActiveAndEnabled());
    engine.Frame(0.05);
    EXPECT_EQ(Trace(), (Lines{"P:OnDisable", "C:OnDisable"}));

    Trace().clear();
    parent->gameObject().SetActive(true);
    EXPECT_EQ(Trace(), (Lines{"P:OnEnable", "C:OnEnable"}));
    engine.Frame(0.01);
    EXPECT_EQ(TraceOf({"OnCreate", "Start", "Update", "sequence"}), (Lines{"P:Update", "C:Update"}))
        << "no second OnCreate or Start, and the ended sequences stay ended";
}

TEST_F(LifecycleEnable, ComponentDisabledBeforeItsStartGetsStartWhenNextEnabled) {
    engine::Engine engine;
    Recorder* a = MakeRecorded(engine.scenes().CreateScene("Test"), "A");
    // The component was enabled when it was added, so OnEnable has already run once. That is why
    // the final list, taken from an uncleared trace, holds OnEnable twice but Start once.
    a->SetEnabled(false);
    engine.Frame(0.01);
    engine.Frame(0.01);
    EXPECT_EQ(TraceOf({"Start", "Update"}), Lines{});

    a->SetEnabled(true);
    engine.Frame(0.01);
    EXPECT_EQ(TraceOf({"OnCreate", "OnEnable", "Start", "Update"}),
              (Lines{"A:OnCreate", "A:OnEnable", "A:OnEnable", "A:Start", "A:Update"}));
}

TEST_F(LifecycleEnable, ObjectDeactivatedBeforeStartStartsOnceWhenReactivated) {
    engine::Engine engine;
    Recorder* a = MakeRecorded(engine.scenes().CreateScene("Test"), "A");
    a->gameObject().SetActive(false);
    engine.Frame(0.01);
    a->gameObject().SetActive(true);
    engine.Frame(0.01);
    // A second frame after reactivation would expose a repeated Start; it must add nothing but
    // another Update.
    engine.Frame(0.01);
    EXPECT_EQ(TraceOf({"Start", "Update"}), (Lines{"A:Start", "A:Update", "A:Update"}));
}

TEST_F(LifecycleEnable, DisabledComponentFromASceneFileIsCreatedOnceAndStartsWhenEnabled) {
    engine::Engine engine;
    // The asset root has to be set before the build list is loaded, and an empty string from
    // LoadBuildList means success.
    engine.assets().SetRoot(enginetest::EngineFixtures());
    ASSERT_EQ(engine.scenes().LoadBuildList(), "");
    engine::Scene& scene = engine.scenes().LoadScene(0);
    Recorder* off = scene.Find("Off")->GetComponent<Recorder>();
    ASSERT_NE(off, nullptr);
    EXPECT_FALSE(off->enabled());
    engine.Frame(0.01);
    off->SetEnabled(true);
    engine.Frame(0.005);  // no physics step in this frame
    // Keeps just this object's lines, since others in the loaded scene may write to the same
    // trace. Nothing was cleared, so the list covers its whole life: it is created although
    // disabled, and OnEnable waits for the switch.
    Lines offLines;
    for (const std::string& line : Trace())
        if (line.rfind("Off:", 0) == 0) offLines.push_back(line);
    EXPECT_EQ(offLines, (Lines{"Off:OnCreate", "Off:OnEnable", "Off:Start", "Off:Update", "Off:LateUpdate"}));
}

// A > B > C; which one is switched off, and the states that follow.
struct ActiveCase {
    const char* off;  // "" for none
    // Switching an object off changes its own flag alone, while the hierarchy state is lost by it
    // and everything below. For B that gives own flags true, false, true and hierarchy states
    // true, false, false.
    bool self[3];
    bool inHierarchy[3];
};

class LifecycleActive : public LifecycleEnable, public ::testing::WithParamInterface<ActiveCase> {};

TEST_P(LifecycleActive, ActiveInHierarchyNeedsEveryAncestorActive) {
    const ActiveCase& c = GetParam();
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("Test");
    engine::GameObject* objects[3] = {scene.CreateObject("A"), scene.CreateObject("B"), scene.CreateObject("C")};
    objects[1]->transform().SetParent(&objects[0]->transform());
    objects[2]->transform().SetParent(&objects[1]->transform());
    Recorder* recorders[3];
    for (int i = 0; i < 3; ++i) recorders[i] = objects[i]->AddComponent<Recorder>();
    // An empty name matches no object, so the first case leaves the whole chain on.
    for (engine::GameObject* go : objects)
        if (go->Name() == c.off) go->SetActive(false);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(objects[i]->activeSelf(), c.self[i]) << objects[i]->Name();
        EXPECT_EQ(objects[i]->activeInHierarchy(), c.inHierarchy[i]) << objects[i]->Name();
        // The recorders' own switches are never touched, so their state must follow the hierarchy
        // state exactly.
        EXPECT_EQ(recorders[i]->isActiveAndEnabled(), c.inHierarchy[i]) << objects[i]->Name();
    }
}

INSTANTIATE_TEST_SUITE_P(
    LifecycleChains, LifecycleActive,
    ::testing::Values(ActiveCase{"", {true, true, true}, {true, true, true}},
                      ActiveCase{"A", {false, true, true}, {false, false, false}},
                      ActiveCase{"B", {true, false, true}, {true, false, false}},
                      ActiveCase{"C", {true, true, false}, {true, true, false}}),
    [](const auto& info) { return *info.param.off ? std::string("Off") + info.param.off : std::string("AllOn"); });

TEST_F(LifecycleEnable, ReactivatingAChildUnderAnInactiveParentEnablesNothing) {
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("Test");
    Recorder* parent = MakeRecorded(scene, "P");
    Recorder* child = MakeRecorded(scene, "C");
    child->transform().SetParent(&parent->transform());
    parent->gameObject().SetActive(false);
    child->gameObject().SetActive(false);
    Trace().clear();
    // Only the child's own flag changes. Its state in the hierarchy stays inactive because of the
    // parent, so no hook may run.
    child->gameObject().SetActive(true);
    EXPECT_TRUE(Trace().empty());
    EXPECT_TRUE(child->gameObject().activeSelf());
    EXPECT_FALSE(child->gameObject().activeInHierarchy());
    // Now the child's flag, restored earlier, takes effect, and one call enables both.
    parent->gameObject().SetActive(true);
    EXPECT_EQ(Trace(), (Lines{"P:OnEnable", "C:OnEnable"}));
}

TEST_F(LifecycleEnable, MovingUnderAnInactiveParentDisablesAndMovingOutEnables) {
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("Test");
    engine::GameObject* hidden = scene.CreateObject("Hidden");
    hidden->SetActive(false);
    Recorder* a = MakeRecorded(scene, "A");
    Trace().clear();
    // Reparenting alone runs the hook; the object's own flag is not changed.
    a->transform().SetParent(&hidden->transform());
    EXPECT_EQ(Trace(), (Lines{"A:OnDisable"}));
    EXPECT_FALSE(a->gameObject().activeInHierarchy());
    // A null parent makes the object a root again. The trace is not cleared in between, so the
    // next check shows both hooks in order.
    a->transform().SetParent(nullptr);
    EXPECT_EQ(Trace(), (Lines{"A:OnDisable", "A:OnEnable"}));
    EXPECT_TRUE(a->gameObject().activeInHierarchy());
}

}  // namespace

namespace {

struct SelfDestroyCase {
    const char* hook;  // where the first component destroys itself
    bool activating;   // the object is being switched on (else off)
};

class LifecycleSelfDestroy : public LifecycleEnable, public ::testing::WithParamInterface<SelfDestroyCase> {};

// First removes itself from the object's component list while SetActive is going through it. A
// loop that simply moved to the next index would step over Second, which has shifted into the free
// place, so Second must still get its hook exactly once.
TEST_P(LifecycleSelfDestroy, ComponentDestroyingItselfDoesNotMakeTheNextOneMissItsCall) {
    const SelfDestroyCase& c = GetParam();
    engine::Engine engine;
    engine::GameObject* go = engine.scenes().CreateScene("Test").CreateObject("Obj");
    // For the activating cases the object has to be off before the components are added; otherwise
    // OnCreate and OnEnable would run on adding, before the self-destroying hook is in place.
    if (c.activating) go->SetActive(false);
    Recorder* first = go->AddComponent<Recorder>();
    first->label = "First";
    Recorder* second = go->AddComponent<Recorder>();
    second->label = "Second";
    first->on[c.hook] = [](Recorder& self) { engine::DestroyImmediate(&self); };
    // In the deactivating case the object is active, so adding the components has already traced
    // their start-up hooks.
    Trace().clear();
    go->SetActive(c.activating);
    // From here on only second is used, because first no longer points to a living component.
    EXPECT_EQ(second->isActiveAndEnabled(), c.activating);
    EXPECT_EQ(enginetest::TraceCount(c.activating ? "Second:OnEnable" : "Second:OnDisable"), 1) << c.hook;
}

INSTANTIATE_TEST_SUITE_P(LifecycleHooks, LifecycleSelfDestroy,
                         ::testing::Values(SelfDestroyCase{"OnCreate", true}, SelfDestroyCase{"OnEnable", true},
                                           SelfDestroyCase{"OnDisable", false}),
                         [](const auto& info) { return std::string(info.param.hook); });

}  // namespace
