// The bootstrap loader: when the main scene activates for splash clips shorter and longer than
// the time-out, with a slow load, in additive mode, and when the video never plays.
#include <gtest/gtest.h>

#include <optional>

#include "engine/EngineTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/log/ScopedLogCapture.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneManager.h"
#include "framework/FrameworkTypes.h"
#include "framework/bootstrap/LoadGameScene.h"

namespace {

using Corvanith::Lite::Bootstrap::LoadGameScene;
// Tests advance the engine by hand in steps of one sixtieth of a second, so the game times below
// do not depend on the machine's speed.
constexpr double kDt = 1.0 / 60.0;

class LoadGameSceneTest : public ::testing::Test {
protected:
    // Component types are registered before the scene that uses them is loaded, and the handler is
    // added before the load so that it misses no event. The bootstrap has build index 0 and Main
    // has 1. The tests expect the first scene to be called "Bootstrap" whichever file it came
    // from.
    void Boot(const std::string& bootstrap, float minimumLoadSeconds = 0.0f) {
        engine::RegisterEngineTypes(engine::TypeRegistry::Global());
        Corvanith::Lite::RegisterFrameworkTypes(engine::TypeRegistry::Global());
        engine_.assets().SetRoot(STACKWORKS_TEST_FIXTURES "/bootstrap");
        engine_.scenes().SetBuildList({"scenes/" + bootstrap, "scenes/Main"});
        engine_.scenes().minimumLoadSeconds = minimumLoadSeconds;
        engine_.scenes().sceneLoaded.Add([this](engine::Scene& s, engine::LoadSceneMode) {
            if (s.name() == "Main") mainLoadedAt_ = engine_.time().exactTime;
        });
        engine_.scenes().LoadScene(0);
    }
    // Runs frames until `t` seconds of game time.
    void RunUntil(double t) {
        while (engine_.time().exactTime < t - 1e-9) engine_.Frame(kDt);
    }
    std::string ActiveName() { return engine_.scenes().GetActiveScene()->name(); }

    // Declared before the engine, so the capture starts before the engine is built and ends after
    // it is destroyed.
    engine::ScopedLogCapture log_;
    engine::Engine engine_;
    // Stays empty until Main has loaded, which tells "never" apart from a load at time 0.
    std::optional<double> mainLoadedAt_;
};

struct ActivationCase {
    const char* bootstrap;
    float minimumLoadSeconds;
    double activatesAfter;  // the scene must not be active before this game time
    const char* why;
};

class LoadGameSceneActivation : public LoadGameSceneTest, public ::testing::WithParamInterface<ActivationCase> {};

TEST_P(LoadGameSceneActivation, ActivatesAtTheFirstAllowedMomentOnceLoaded) {
    const ActivationCase& c = GetParam();
    Boot(c.bootstrap, c.minimumLoadSeconds);
    // RunUntil can overshoot by up to one frame, about 0.0167 s, so stopping 0.02 s early stays
    // below the limit: for 2.1 it aims at 2.08 and ends at 125 frames, or 2.083 s.
    RunUntil(c.activatesAfter - 0.02);
    EXPECT_EQ(ActiveName(), "Bootstrap") << c.why;
    RunUntil(c.activatesAfter + 3 * kDt);
    EXPECT_EQ(ActiveName(), "Main") << c.why;
    ASSERT_TRUE(mainLoadedAt_.has_value());
    EXPECT_GE(*mainLoadedAt_, c.activatesAfter - 1e-6) << c.why;
    // Allows two frames of delay, since timers and loads are only noticed when a frame runs.
    EXPECT_LE(*mainLoadedAt_, c.activatesAfter + 2 * kDt + 1e-6) << c.why;
}

// Each case has a different limit decide. The 2 s clip ends, with its 0.1 s, well before the
// time-out; the 8 s clip would end after it; the 1 s clip would allow 1.1 s, but loading takes 3
// s.
INSTANTIATE_TEST_SUITE_P(
    Clips, LoadGameSceneActivation,
    ::testing::Values(ActivationCase{"BootShort", 0.0f, 2.1, "2 s clip: 0.1 s after its end"},
                      ActivationCase{"BootLong", 0.0f, 5.0, "8 s clip: the 5 s time-out"},
                      ActivationCase{"BootOneSecond", 3.0f, 3.0, "1 s clip, 3 s load: when loading ends"}));

TEST_F(LoadGameSceneTest, ShortClipCancelsTheTimeOut) {
    engine::SceneManager& scenes = engine_.scenes();
    Boot("BootAdditiveShort");  // additive keeps the loader alive so its pending calls can be seen
    auto* loader = scenes.GetActiveScene()->Find("loader")->GetComponent<LoadGameScene>();
    engine_.Frame(kDt);  // the loader's start-up call schedules the time-out
    EXPECT_TRUE(loader->IsInvoking("ForceLoadScene"));
    // Later than the activation at 2.1 s but well before the time-out at 5 s, so the call is gone
    // because it was cancelled and not because it had already fired.
    RunUntil(2.2);
    EXPECT_FALSE(loader->IsInvoking("ForceLoadScene"));
    EXPECT_FALSE(loader->IsInvoking("ActivateScene"));
}

TEST_F(LoadGameSceneTest, AdditiveModeMakesTheLoadedSceneActiveAndKeepsTheBootstrap) {
    Boot("BootAdditiveShort");
    RunUntil(2.3);
    engine::SceneManager& scenes = engine_.scenes();
    EXPECT_EQ(scenes.sceneCount(), 2u);
    ASSERT_NE(scenes.GetActiveScene(), nullptr);
    EXPECT_EQ(scenes.GetActiveScene()->buildIndex(), 1);
    ASSERT_NE(scenes.GetSceneByName("Bootstrap"), nullptr);
    EXPECT_TRUE(scenes.GetSceneByName("Bootstrap")->isLoaded());
    RunUntil(6.0);  // the time-out was cancelled: nothing changes at 5 s
    EXPECT_EQ(scenes.sceneCount(), 2u);
    EXPECT_EQ(scenes.GetActiveScene()->buildIndex(), 1);
}

TEST_F(LoadGameSceneTest, OnlyOneBackgroundLoadStartsWhileTheVideoPlaysForManyFrames) {
    Boot("BootLong");
    auto* loader = engine_.scenes().GetActiveScene()->Find("loader")->GetComponent<LoadGameScene>();
    RunUntil(0.1);
    const auto first = loader->SceneLoad();
    ASSERT_NE(first, nullptr);
    // 200 frames are about 3.3 s, which together with the first 0.1 s stays below the 5 s time-out
    // and the 8 s clip, so the load is held back throughout.
    for (int i = 0; i < 200; ++i) {
        engine_.Frame(kDt);
        EXPECT_EQ(loader->SceneLoad(), first);
        EXPECT_EQ(engine_.scenes().pendingLoadCount(), 1u);
    }
    EXPECT_FLOAT_EQ(first->progress(), 0.9f) << "loaded but held back";
    EXPECT_FALSE(first->isDone());
}

TEST_F(LoadGameSceneTest, AVideoThatNeverPlaysLeavesTheBootstrapOnScreen) {
    Boot("BootNoClip");
    // Twice the time-out, so a time-out that ran without the video would have shown by now.
    RunUntil(10.0);
    EXPECT_EQ(ActiveName(), "Bootstrap");
    EXPECT_EQ(engine_.scenes().pendingLoadCount(), 0u);
    EXPECT_FALSE(mainLoadedAt_.has_value());
}

}  // namespace
