// Scene loading: single and additive loads, background loads held at 0.9 and released, the
// minimum load time, persistence across single loads, and bad build indices.
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneError.h"
#include "engine/loop/Engine.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/support/Recorder.h"

namespace {

using enginetest::Lines;
using enginetest::Recorder;
using enginetest::Trace;
using enginetest::TraceIndex;
using enginetest::TraceOf;

// Positions in the fixture build list, which must stay in step with that list: the tests expect
// the scenes at 1 and 2 to be named "First" and "Second", each with an object of the same name.
constexpr int kFirst = 1;
constexpr int kSecond = 2;

class SceneLoading : public enginetest::RecorderTest {
protected:
    static void UseFixtureScenes(engine::Engine& engine) {
        engine.assets().SetRoot(enginetest::EngineFixtures());
        ASSERT_EQ(engine.scenes().LoadBuildList(), "");
    }
};

TEST_F(SceneLoading, SingleLoadReplacesTheOldSceneAtTheEndOfThatFrame) {
    engine::Engine engine;
    UseFixtureScenes(engine);
    engine::SceneManager& scenes = engine.scenes();
    engine::Scene& first = scenes.LoadScene(kFirst);
    // Lets First start, so that its Update hook runs in the next frame.
    engine.Frame(0.01);
    Recorder* old = first.Find("First")->GetComponent<Recorder>();
    const engine::Handle<engine::GameObject> oldObject(&old->gameObject());
    engine::Scene* loaded = nullptr;
    // Loading from inside Update puts the load in the middle of a frame, where the old scene's own
    // code is still on the stack. That is why its objects have to outlast the call.
    old->on["Update"] = [&](Recorder&) {
        loaded = &scenes.LoadScene(kSecond);
        // The manager switches at once: the new scene is active and the only one counted, while
        // the old objects live on until the frame ends.
        EXPECT_EQ(scenes.GetActiveScene(), loaded);
        EXPECT_EQ(scenes.sceneCount(), 1u);
    };
    old->on["LateUpdate"] = [&](Recorder&) { EXPECT_TRUE(oldObject) << "the old scene lasts the frame"; };
    Trace().clear();
    engine.Frame(0.01);

    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(oldObject);
    EXPECT_EQ(scenes.GetSceneByName("First"), nullptr);
    // Second is created and enabled inside First's Update, but has not started and so gets no
    // Update or LateUpdate in this frame. First still gets its LateUpdate and is only then
    // disabled and destroyed.
    EXPECT_EQ(TraceOf({"OnCreate", "OnEnable", "Update", "LateUpdate", "OnDisable", "OnDestroy"}),
              (Lines{"First:Update", "Second:OnCreate", "Second:OnEnable", "First:LateUpdate", "First:OnDisable",
                     "First:OnDestroy"}));
    Trace().clear();
    engine.Frame(0.01);
    EXPECT_EQ(TraceOf({"Start", "Update"}), (Lines{"Second:Start", "Second:Update"}));
    // The rest of the frame that did the loading is not counted, otherwise this would read about
    // 0.02.
    EXPECT_FLOAT_EQ(engine.time().timeSinceLevelLoad, 0.01f) << "one frame since the load";
}

TEST_F(SceneLoading, AdditiveLoadKeepsTheOldSceneAndTheActiveOne) {
    engine::Engine engine;
    UseFixtureScenes(engine);
    engine::SceneManager& scenes = engine.scenes();
    engine::Scene& first = scenes.LoadScene(kFirst);
    const engine::Handle<engine::GameObject> firstObject(first.Find("First"));
    engine::Scene& second = scenes.LoadScene(kSecond, engine::LoadSceneMode::Additive);
    engine.Frame(0.01);
    engine.Frame(0.01);
    EXPECT_TRUE(firstObject);
    EXPECT_EQ(scenes.sceneCount(), 2u);
    EXPECT_EQ(scenes.GetActiveScene(), &first);
    EXPECT_TRUE(second.isLoaded());
    EXPECT_EQ(second.buildIndex(), kSecond);
    EXPECT_EQ(scenes.GetSceneByBuildIndex(kSecond), &second);
    // The trace covers both frames, because it was not cleared: in each one the scenes update in
    // the order they were loaded.
    EXPECT_EQ(TraceOf({"Update"}), (Lines{"First:Update", "Second:Update", "First:Update", "Second:Update"}));
}

TEST_F(SceneLoading, HeldBackgroundLoadStaysAt09UntilAllowedThenActivatesAtTheNextFrameStart) {
    engine::Engine engine;
    UseFixtureScenes(engine);
    engine::SceneManager& scenes = engine.scenes();
    scenes.LoadScene(kFirst);
    auto op = scenes.LoadSceneAsync(kSecond);
    // Cleared before the first frame, so the load has no chance to activate.
    op->allowSceneActivation = false;
    int completed = 0;
    auto connection = op->completed.Connect([&](engine::AsyncOperation& o) {
        ++completed;
        EXPECT_EQ(&o, op.get());
        EXPECT_TRUE(o.isDone());
    });

    engine.Frame(0.01);
    // One frame does one stage. This one only reads the scene; the first pass of the loop below
    // builds it, and from then on progress stands at 0.9.
    EXPECT_LT(op->progress(), 0.9f) << "read, not yet built";
    for (int i = 0; i < 30; ++i) {
        engine.Frame(0.01);
        ASSERT_FLOAT_EQ(op->progress(), 0.9f) << "frame " << engine.time().frameCount;
        ASSERT_FALSE(op->isDone());
    }
    // While held, the built scene is neither active nor counted.
    EXPECT_EQ(scenes.GetActiveScene()->name(), "First");
    EXPECT_EQ(scenes.sceneCount(), 1u);
    EXPECT_EQ(TraceIndex("Second:OnCreate"), -1) << "built dormant: no lifecycle call while held";

    op->allowSceneActivation = true;
    Trace().clear();
    // One frame is enough after the release, since reading and building are already done.
    engine.Frame(0.01);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(scenes.GetActiveScene()->name(), "Second");
    EXPECT_EQ(TraceOf({"OnCreate", "OnEnable", "Start", "Update", "OnDestroy"}),
              (Lines{"Second:OnCreate", "Second:OnEnable", "Second:Start", "First:Update", "Second:Update",
                     "First:OnDestroy"}))
        << "activated before the start pass of that frame; the old scene goes at its end";
    // Further frames must not report completion again or leave the finished load in the pending
    // list.
    for (int i = 0; i < 5; ++i) engine.Frame(0.01);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(scenes.pendingLoadCount(), 0u);
}

// One row of the timing table: the minimum load time and the 0.25 s frame in which the load must
// finish.
struct AsyncCase {
    float minimumLoadSeconds;
    int doneAfterFrames;  // frames of 0.25 s
};

class SceneAsyncTiming : public SceneLoading, public ::testing::WithParamInterface<AsyncCase> {};

// Finishing takes the larger of two frames, one to read and one to build, and the number of 0.25 s
// frames needed to cover the minimum. For 0.6 s, two frames give 0.5 s and are too few, while
// three give 0.75 s, so it is done in the third.
TEST_P(SceneAsyncTiming, ReadsInOneFrameBuildsInTheNextAndWaitsForTheMinimumTime) {
    const AsyncCase& c = GetParam();
    engine::Engine engine;
    UseFixtureScenes(engine);
    engine.scenes().LoadScene(kFirst);
    // Set before the load is requested, so it applies from the load's first frame.
    engine.scenes().minimumLoadSeconds = c.minimumLoadSeconds;
    auto op = engine.scenes().LoadSceneAsync(kSecond, engine::LoadSceneMode::Additive);
    EXPECT_EQ(op->buildIndex(), kSecond);
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);
    float lastProgress = 0.0f;
    // Runs every frame before the expected last one, in which the load must still be unfinished;
    // the single frame after the loop must complete it. With doneAfterFrames of 2 the body runs
    // once.
    for (int frame = 1; frame < c.doneAfterFrames; ++frame) {
        engine.Frame(0.25);
        ASSERT_FALSE(op->isDone()) << "frame " << frame;
        EXPECT_LT(op->progress(), 0.9f) << "not allowed to show 0.9 before it is ready";
        // Progress may pause but must not fall back, even while only the minimum time is being
        // waited for.
        EXPECT_GE(op->progress(), lastProgress);
        lastProgress = op->progress();
    }
    engine.Frame(0.25);
    EXPECT_TRUE(op->isDone()) << "minimum " << c.minimumLoadSeconds;
    EXPECT_EQ(engine.scenes().GetActiveScene()->name(), "First") << "additive keeps the active scene";
    EXPECT_EQ(engine.scenes().sceneCount(), 2u);
}

// With 0 and 0.25 s the two work frames decide, so both finish in frame 2. With 1.0 s the time
// decides: 4 frames of 0.25 s meet it exactly.
INSTANTIATE_TEST_SUITE_P(
    SceneMinimums, SceneAsyncTiming,
    ::testing::Values(AsyncCase{0.0f, 2}, AsyncCase{0.25f, 2}, AsyncCase{0.6f, 3}, AsyncCase{1.0f, 4}));

TEST_F(SceneLoading, BuildIndexOutsideTheListThrowsSceneError) {
    engine::Engine engine;
    UseFixtureScenes(engine);
    engine::SceneManager& scenes = engine.scenes();
    // One below the range, the first index past its end, and one far beyond it.
    for (int index : {-1, scenes.sceneCountInBuildSettings(), 99}) {
        EXPECT_THROW(scenes.LoadScene(index), engine::SceneError) << index;
        EXPECT_THROW(scenes.LoadSceneAsync(index), engine::SceneError) << index;
        // EXPECT_THROW does not hand over the exception, so the call is made once more to check
        // that the message names the bad index.
        try {
            scenes.LoadScene(index);
        } catch (const engine::SceneError& e) {
            EXPECT_NE(std::string(e.what()).find(std::to_string(index)), std::string::npos) << e.what();
        }
    }
    // A refused load must leave nothing behind, neither a scene nor a pending operation.
    EXPECT_EQ(scenes.sceneCount(), 0u);
    EXPECT_EQ(scenes.pendingLoadCount(), 0u);
}

TEST_F(SceneLoading, PersistentObjectSurvivesASingleLoad) {
    engine::Engine engine;
    UseFixtureScenes(engine);
    engine::Scene& first = engine.scenes().LoadScene(kFirst);
    engine::GameObject* keeper = first.CreateObject("Keeper");
    keeper->AddComponent<Recorder>();
    const engine::Handle<engine::GameObject> kept(keeper);
    // Must come before the next single load. It moves the object out of First into the persistent
    // scene, so that it is no longer part of what the load replaces.
    engine.scenes().MarkPersistent(*keeper);
    EXPECT_EQ(keeper->scene(), &engine.scenes().PersistentScene());
    engine.scenes().LoadScene(kSecond);
    engine.Frame(0.01);
    engine.Frame(0.01);
    EXPECT_TRUE(kept);
    EXPECT_EQ(enginetest::TraceCount("Keeper:OnDisable"), 0);
    EXPECT_EQ(enginetest::TraceCount("First:OnDestroy"), 1);
    // Keeper updates in both frames, including the one at whose end First is destroyed.
    EXPECT_EQ(enginetest::TraceCount("Keeper:Update"), 2);
}

TEST_F(SceneLoading, UnloadSceneDisablesAndDestroysItsObjects) {
    engine::Engine engine;
    UseFixtureScenes(engine);
    engine::Scene& first = engine.scenes().LoadScene(kFirst);
    engine::Scene& second = engine.scenes().LoadScene(kSecond, engine::LoadSceneMode::Additive);
    engine.Frame(0.01);
    Trace().clear();
    // Takes effect during the call: the trace is checked with no frame in between, unlike a single
    // load, which keeps the old scene until the end of the frame.
    engine.scenes().UnloadScene(first);
    EXPECT_EQ(Trace(), (Lines{"First:OnDisable", "First:OnDestroy"}));
    EXPECT_EQ(engine.scenes().GetActiveScene(), &second) << "another loaded scene becomes active";
    EXPECT_EQ(engine.scenes().sceneCount(), 1u);
}

TEST_F(SceneLoading, BrokenBackgroundLoadThrowsOutOfFrame) {
    engine::Engine engine;
    engine.assets().SetRoot(enginetest::EngineFixtures());
    // Replaces the fixture list, so index 0 is now the broken scene.
    engine.scenes().SetBuildList({"broken/InvalidJson"});
    // The request itself succeeds because nothing has been read yet; the error appears in the
    // frame that does the reading.
    engine.scenes().LoadSceneAsync(0);
    EXPECT_THROW(engine.Frame(0.01), engine::SceneError);
}

TEST_F(SceneLoading, BrokenBackgroundLoadIsDroppedAfterItThrows) {
    engine::Engine engine;
    engine.assets().SetRoot(enginetest::EngineFixtures());
    engine.scenes().SetBuildList({"broken/InvalidJson"});
    engine.scenes().LoadSceneAsync(0);
    EXPECT_THROW(engine.Frame(0.01), engine::SceneError);
    // The failed load must not be retried: if it stayed pending, this and every later frame would
    // throw again.
    EXPECT_NO_THROW(engine.Frame(0.01));
    EXPECT_EQ(engine.scenes().pendingLoadCount(), 0u);
}

TEST_F(SceneLoading, AChildParentedUnderAReplacedScenesObjectGoesDownWithIt) {
    engine::Engine engine;
    UseFixtureScenes(engine);
    engine::Scene& first = engine.scenes().LoadScene(kFirst);
    engine::GameObject* old = first.Find("First");
    // Done with no frame since the first load, so the old object is still there to be used as a
    // parent.
    engine::Scene& second = engine.scenes().LoadScene(kSecond);  // First goes at the end of the next frame
    engine::GameObject* fresh = second.Find("Second");
    const engine::Handle<engine::GameObject> kept(fresh);
    // Parenting across scenes is accepted, even under an object that is about to go. From then on
    // the child shares its parent's fate, although its own scene stays loaded.
    EXPECT_TRUE(fresh->transform().SetParent(&old->transform()));
    EXPECT_TRUE(kept) << "usable for the rest of the frame";
    engine.Frame(0.01);
    EXPECT_FALSE(kept) << "destroyed with its new parent at the end of the frame";
}

}  // namespace
