// The animation controller stand-in: parameters and layers declared in scene data, unknown
// names ignored with one warning each, and how long a raised trigger stays visible.
#include <gtest/gtest.h>

#include <string>

#include "engine/EngineTypes.h"
#include "engine/animation/Animator.h"
#include "engine/assets/FieldCodec.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/log/ScopedLogCapture.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace {

using engine::Animator;
using engine::LogLevel;

// Builds one animator from inline scene data per test and checks it through its public calls and
// the captured log. FromSceneData parses the JSON, builds the object into the fixture's scene,
// wakes it and hands back the component, which stays owned by that scene. Tests then read and
// write parameters directly, and step engine_.Frame where a trigger's age matters. Warnings gather
// in log_ over the whole test, so the expected counts include those from loading.
class AnimationAnimator : public ::testing::Test {
protected:
    // The registry is global and must know "Animator" before FromSceneData builds, since the JSON
    // names the component only by that string.
    AnimationAnimator() { engine::RegisterEngineTypes(engine::TypeRegistry::Global()); }

    // An animator read from scene data, the way a scene file declares it.
    Animator& FromSceneData() {
        // "Base" leaves its weight out and "Mask" sets 0, so the default and an explicit zero are
        // told apart. Layer indices follow the order of this array.
        const auto json = engine::Json::parse(R"({
            "name": "Character",
            "components": [{"type": "Animator", "fields": {
                "integers": [{"name": "Value", "value": 3}],
                "floats": [{"name": "RunSpeed", "value": 0.5}],
                "triggers": ["Stamp"],
                "layers": [{"name": "Base"}, {"name": "Mask", "weight": 0}]
            }}]})");
        engine::SceneBuilder builder(engine_.assets(), engine::TypeRegistry::Global());
        engine::GameObject& go = builder.BuildObject(json, "inline", scene_);
        // Building does not wake the object, so this is a step of its own after the whole object
        // is in place.
        engine::SceneBuilder::Wake(go);
        return *go.GetComponent<Animator>();
    }

    // Declared before engine_, so the capture is running while the engine is constructed and
    // outlives its destruction. scene_ refers into engine_ and has to come after it.
    engine::ScopedLogCapture log_;
    engine::Engine engine_;
    engine::Scene& scene_ = engine_.scenes().CreateScene("Animation");
};

TEST_F(AnimationAnimator, SceneDataDeclaresParametersAndLayersWithTheirStartingValues) {
    Animator& a = FromSceneData();
    EXPECT_EQ(a.GetInteger("Value"), 3);
    EXPECT_FLOAT_EQ(a.GetFloat("RunSpeed"), 0.5f);
    EXPECT_EQ(a.GetLayerIndex("Base"), 0);
    EXPECT_EQ(a.GetLayerIndex("Mask"), 1);
    EXPECT_FLOAT_EQ(a.GetLayerWeight(0), 1.0f) << "a layer without a weight starts fully on";
    EXPECT_FLOAT_EQ(a.GetLayerWeight(1), 0.0f);
    EXPECT_FALSE(a.IsTriggerSet("Stamp"));

    a.SetInteger("Value", 1);
    a.SetFloat("RunSpeed", 4.25f);
    a.SetLayerWeight(1, 1.7f);
    EXPECT_EQ(a.GetInteger("Value"), 1);
    EXPECT_FLOAT_EQ(a.GetFloat("RunSpeed"), 4.25f);
    EXPECT_FLOAT_EQ(a.GetLayerWeight(1), 1.0f) << "weights are clamped to 0..1";
    EXPECT_EQ(log_.Count(LogLevel::Warning), 0u);
}

TEST_F(AnimationAnimator, UnknownNamesAreIgnoredWithOneWarningPerNameAndKind) {
    Animator& a = FromSceneData();
    // Six calls with two bad names add only two warnings, because a repeat of the same name and
    // kind stays silent.
    for (int i = 0; i < 3; ++i) {
        a.SetFloat("Runspeed", 2.0f);  // a typo, three times
        a.SetTrigger("Stomp");
    }
    a.SetInteger("RunSpeed", 7);  // a float's name used as an integer
    EXPECT_EQ(a.GetInteger("Nope"), 0);
    // "Stomp" was already reported by SetTrigger, so reading it as a trigger adds no warning.
    EXPECT_FALSE(a.IsTriggerSet("Stomp"));
    // Asking for an unknown layer gives -1 without a warning, which is why "Arms" is not among the
    // five counted below.
    EXPECT_EQ(a.GetLayerIndex("Arms"), -1);
    // This read and the two writes after it share a single warning for layer -1.
    EXPECT_FLOAT_EQ(a.GetLayerWeight(-1), 0.0f);
    a.SetLayerWeight(-1, 1.0f);
    a.SetLayerWeight(-1, 1.0f);

    EXPECT_EQ(log_.Count(LogLevel::Warning), 5u) << "Runspeed, Stomp, RunSpeed as integer, Nope, layer -1";
    EXPECT_TRUE(log_.Contains("\"Runspeed\"", LogLevel::Warning));
    EXPECT_TRUE(log_.Contains("\"Stomp\"", LogLevel::Warning));
    EXPECT_FLOAT_EQ(a.GetFloat("RunSpeed"), 0.5f) << "the declared float is untouched";
    EXPECT_FLOAT_EQ(a.GetLayerWeight(0), 1.0f);
    EXPECT_FLOAT_EQ(a.GetLayerWeight(1), 0.0f);
}

TEST_F(AnimationAnimator, TriggerStaysSetThroughTheNextFrameThenExpires) {
    Animator& a = FromSceneData();
    // Runs one frame first, so the trigger is raised with frame 1 as the current frame: it is
    // visible in frame 2 and gone in frame 3.
    engine_.Frame(0.01);
    a.SetTrigger("Stamp");  // raised during frame 1
    EXPECT_TRUE(a.IsTriggerSet("Stamp"));
    engine_.Frame(0.01);
    EXPECT_TRUE(a.IsTriggerSet("Stamp")) << "a reader in the next frame still sees it";
    engine_.Frame(0.01);
    EXPECT_FALSE(a.IsTriggerSet("Stamp")) << "an unread trigger must not fire late";
}

TEST_F(AnimationAnimator, ConsumingOrResettingClearsATriggerAndRaisingAgainRestartsIt) {
    Animator& a = FromSceneData();
    a.SetTrigger("Stamp");
    EXPECT_TRUE(a.ConsumeTrigger("Stamp"));
    EXPECT_FALSE(a.IsTriggerSet("Stamp"));
    EXPECT_FALSE(a.ConsumeTrigger("Stamp")) << "one raise plays once";

    a.SetTrigger("Stamp");
    a.ResetTrigger("Stamp");
    EXPECT_FALSE(a.IsTriggerSet("Stamp"));

    // Raised before any frame has run, this would expire in frame 2. The second raise, in frame 1,
    // moves that to frame 3, so the trigger is still set after the second Frame call.
    a.SetTrigger("Stamp");
    engine_.Frame(0.01);
    a.SetTrigger("Stamp");  // raised again in frame 1: the visibility starts over
    engine_.Frame(0.01);
    EXPECT_TRUE(a.IsTriggerSet("Stamp"));
}

}  // namespace
