// The lifecycle order: creation and enabling at scene load (after the composer) and when
// components are added, Start at the next start pass, and when objects made mid-frame first run.
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/support/Recorder.h"

namespace {

using enginetest::Lines;
using enginetest::Recorder;
using enginetest::Trace;
using enginetest::TraceOf;

class LifecycleOrder : public enginetest::RecorderTest {
protected:
    // Returns void because ASSERT_EQ needs a plain return on failure; that return leaves this
    // helper, not the test that called it.
    static void UseFixtureScenes(engine::Engine& engine) {
        engine.assets().SetRoot(enginetest::EngineFixtures());
        ASSERT_EQ(engine.scenes().LoadBuildList(), "");
    }
};

TEST_F(LifecycleOrder, SceneLoadComposesThenWakesObjectByObjectInHierarchyOrder) {
    engine::Engine engine;
    UseFixtureScenes(engine);
    bool composedBeforeWake = false;
    // Set before LoadScene, which calls it during the load. The lambda captures locals by
    // reference, so it must not run after the test body ends.
    engine.scenes().composer = [&](engine::Scene& scene) {
        // Built and filled in, but no lifecycle call yet.
        composedBeforeWake = Trace().empty() && scene.Find("Grandchild") != nullptr &&
                             scene.Find("Root")->GetComponent<Recorder>()->label == "Root.1";
        // The hook writes into the same trace as the components, so one comparison of the trace
        // proves where it falls among the lifecycle calls.
        Trace().push_back("composer");
    };
    auto loaded = engine.scenes().sceneLoaded.Connect(
        [](engine::Scene& s, engine::LoadSceneMode) { Trace().push_back("sceneLoaded " + s.name()); });

    // The load is complete on return: the whole expected trace is there before any frame has run.
    engine.scenes().LoadScene(0);

    EXPECT_TRUE(composedBeforeWake);
    // Root's two components each get OnCreate and OnEnable in turn before Child gets anything, so
    // creation and enabling go in pairs and not in two passes over the scene. Off shows OnCreate
    // without OnEnable because its component is disabled.
    EXPECT_EQ(Trace(), (Lines{"composer", "Root.1:OnCreate", "Root.1:OnEnable", "Root.2:OnCreate", "Root.2:OnEnable",
                              "Child:OnCreate", "Child:OnEnable", "Grandchild:OnCreate", "Grandchild:OnEnable",
                              "Off:OnCreate", "Second:OnCreate", "Second:OnEnable", "sceneLoaded Hierarchy"}))
        << "inactive objects get nothing; a disabled component is created but not enabled";

    Trace().clear();
    engine.Frame(0.01);
    // Start is a pass of its own: the last Start comes before the first Update. Off, which was
    // never enabled, gets neither.
    EXPECT_EQ(TraceOf({"Start", "Update"}),
              (Lines{"Root.1:Start", "Root.2:Start", "Child:Start", "Grandchild:Start", "Second:Start", "Root.1:Update",
                     "Root.2:Update", "Child:Update", "Grandchild:Update"}));
}

TEST_F(LifecycleOrder, StartRunsOnceAtTheNextStartPassBeforeTheFirstUpdate) {
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("Test");
    Recorder* a = MakeRecorded(scene, "A");
    // Checked before any frame, so these two calls can only come from adding the component.
    EXPECT_EQ(Trace(), (Lines{"A:OnCreate", "A:OnEnable"})) << "AddComponent on an active object wakes it at once";
    EXPECT_TRUE(a->isActiveAndEnabled());

    for (int i = 0; i < 3; ++i) engine.Frame(0.01);
    // Three frames give three updates but a single Start, in front of the first of them.
    EXPECT_EQ(TraceOf({"Start", "Update"}), (Lines{"A:Start", "A:Update", "A:Update", "A:Update"}));
}

TEST_F(LifecycleOrder, ComponentAddedToAnInactiveObjectWaitsForActivation) {
    engine::Engine engine;
    engine::GameObject* go = engine.scenes().CreateScene("Test").CreateObject("A");
    // Must come before AddComponent: on an active object the component would wake at once and the
    // trace would not stay empty.
    go->SetActive(false);
    go->AddComponent<Recorder>();
    engine.Frame(0.01);
    EXPECT_TRUE(Trace().empty());

    go->SetActive(true);
    // Activation itself delivers the delayed OnCreate and OnEnable; Start still waits for the
    // frame below.
    EXPECT_EQ(Trace(), (Lines{"A:OnCreate", "A:OnEnable"}));
    engine.Frame(0.01);
    EXPECT_EQ(TraceOf({"Start", "Update"}), (Lines{"A:Start", "A:Update"}));
}

struct MidFrameCase {
    const char* hook;    // where the new object is made
    bool runsThisFrame;  // whether it gets Start and Update in the same frame
};

class LifecycleMidFrame : public LifecycleOrder, public ::testing::WithParamInterface<MidFrameCase> {};

TEST_P(LifecycleMidFrame, ObjectMadeDuringAFrameStartsAtTheNextStartPass) {
    const MidFrameCase& c = GetParam();
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("Test");
    MakeRecorded(scene, "Maker");
    engine.Frame(0.01);  // Maker has started

    Recorder* maker = scene.Find("Maker")->GetComponent<Recorder>();
    // Hooked only after Maker's first frame, so its own Start is out of the way and the object is
    // made in the frame under test. The lambda captures no this, which works because MakeRecorded
    // is static.
    maker->on[c.hook] = [&scene](Recorder& self) {
        self.on.clear();  // once
        MakeRecorded(scene, "New");
    };
    Trace().clear();
    engine.Frame(0.05);  // two physics steps, so a fixed-step maker runs
    const Lines first = TraceOf({"OnCreate", "Start", "Update", "LateUpdate", "FixedUpdate"});
    // TraceIndex gives -1 for a line that is not in the trace, so zero or more means it happened.
    const bool started = enginetest::TraceIndex("New:Start") >= 0;
    EXPECT_EQ(started, c.runsThisFrame) << c.hook;
    EXPECT_EQ(enginetest::TraceIndex("New:Update") >= 0, c.runsThisFrame) << c.hook;
    // A fixed-step maker acts in the first of the two steps. A new object that ran without waiting
    // for its Start would show up in the second.
    EXPECT_EQ(enginetest::TraceCount("New:FixedUpdate"), 0) << "not started before the steps end";
    if (c.runsThisFrame) {
        // New is created after Maker but still starts before Maker updates, because the start pass
        // finishes before the update pass begins.
        EXPECT_LT(enginetest::TraceIndex("New:Start"), enginetest::TraceIndex("Maker:Update"));
    }

    Trace().clear();
    engine.Frame(0.01);
    if (!c.runsThisFrame) {
        // New was left waiting, so it starts in this frame ahead of all updates and then updates
        // after Maker, in creation order.
        EXPECT_EQ(TraceOf({"Start", "Update"}), (Lines{"New:Start", "Maker:Update", "New:Update"})) << c.hook;
    } else {
        EXPECT_EQ(TraceOf({"Start", "Update"}), (Lines{"Maker:Update", "New:Update"})) << c.hook;
    }
}

// The expected value follows from where the hook lies in the frame. Fixed steps run before the
// start pass, so an object made there still catches it; Update and LateUpdate run after it, so the
// object waits one frame.
INSTANTIATE_TEST_SUITE_P(LifecycleHooks, LifecycleMidFrame,
                         ::testing::Values(MidFrameCase{"FixedUpdate", true}, MidFrameCase{"Update", false},
                                           MidFrameCase{"LateUpdate", false}),
                         [](const auto& info) { return std::string(info.param.hook); });

}  // namespace
