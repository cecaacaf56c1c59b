// Weak handles to scene objects and components: missing once destroyed however that happened,
// never resurrected by slot reuse, and convertible from derived to base.
#include <gtest/gtest.h>

#include "engine/core/Handle.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/support/Recorder.h"

namespace {

using enginetest::Recorder;

// Adds nothing of its own: the tests call MakeRecorded unqualified because it is inherited from
// RecorderTest.
class SceneHandle : public enginetest::RecorderTest {};

struct GoneCase {
    // Names the case in the test output and also steers the test body, which compares it with
    // "Component" to choose its expectations, so renaming that case changes what is checked.
    const char* name;
    // Destroys something on `target` (an object with a Recorder, child of a root "Parent").
    void (*destroy)(engine::Engine&, engine::GameObject& target);
};

// WithParamInterface is mixed in rather than using TestWithParam, because SceneHandle already
// brings the testing::Test base.
class SceneHandleGone : public SceneHandle, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(SceneHandleGone, HandlesToTheObjectAndItsComponentsReadAsMissing) {
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("Test");
    engine::GameObject* parent = scene.CreateObject("Parent");
    Recorder* r = MakeRecorded(scene, "Target");
    // The parent link is what the WithParent case relies on: it destroys the root and expects the
    // target to go with it.
    r->transform().SetParent(&parent->transform());
    const engine::Handle<engine::GameObject> object(&r->gameObject());
    const engine::Handle<engine::Transform> transform(&r->transform());
    const engine::Handle<Recorder> component(r);
    // The id is copied while everything is alive, so that it can be compared with what the handle
    // reports after the destruction.
    const engine::ObjectId id = object.Id();

    // From here on r may point to a destroyed component, so the checks below go through the
    // handles and the copied id only.
    GetParam().destroy(engine, r->gameObject());

    EXPECT_FALSE(component);
    EXPECT_EQ(component.Get(), nullptr);
    EXPECT_TRUE(component == nullptr);
    EXPECT_FALSE(component.IsUnset()) << "set, then destroyed: not the same as never set";
    // Destroying just the Recorder must leave its object alive, so that case expects the opposite
    // for the object handle. In the other cases the object itself goes, and its transform with it.
    if (std::string(GetParam().name) != "Component") {
        EXPECT_FALSE(object);
        EXPECT_FALSE(transform);
        EXPECT_EQ(object.Id(), id) << "the handle keeps naming the id";
    } else {
        EXPECT_TRUE(object);
    }
}

INSTANTIATE_TEST_SUITE_P(
    SceneWays, SceneHandleGone,
    ::testing::Values(
        GoneCase{"Queued",
                 [](engine::Engine& e, engine::GameObject& go) {
                     // Destroy only queues the object; the frame that follows carries the
                     // destruction out.
                     e.Destroy(&go);
                     e.Frame(0.01);
                 }},
        GoneCase{"Immediate", [](engine::Engine& e, engine::GameObject& go) { e.DestroyImmediate(&go); }},
        GoneCase{"Delayed",
                 [](engine::Engine& e, engine::GameObject& go) {
                     e.Destroy(&go, 0.25f);
                     // The simulated 0.25 s just reaches the delay. Both 0.25 and 0.125 are exact
                     // in binary, so summing steps brings no rounding error that could leave the
                     // time short of it.
                     e.RunFor(0.25, 0.125);
                 }},
        GoneCase{"WithParent",
                 [](engine::Engine& e, engine::GameObject& go) {
                     e.DestroyImmediate(&go.transform().parent()->gameObject());
                 }},
        GoneCase{"Component",
                 [](engine::Engine& e, engine::GameObject& go) { e.DestroyImmediate(go.GetComponent<Recorder>()); }},
        GoneCase{"SceneUnload",
                 [](engine::Engine& e, engine::GameObject& go) { e.scenes().UnloadScene(*go.scene()); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneHandle, ReusedSlotDoesNotResurrectAnOldHandle) {
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("Test");
    engine::GameObject* old = scene.CreateObject("Old");
    const engine::Handle<engine::GameObject> oldHandle(old);
    const engine::Handle<engine::Transform> oldTransform(&old->transform());
    const engine::ObjectId oldId = old->Id();
    engine::DestroyImmediate(old);

    engine::GameObject* fresh = scene.CreateObject("Fresh");
    ASSERT_EQ(fresh->Id().index, oldId.index) << "the freed slot is taken again (else this test shows nothing)";
    // The index is the same and the generation differs, which is what lets the old handle be told
    // from one to the new object.
    EXPECT_NE(fresh->Id().generation, oldId.generation);
    EXPECT_FALSE(oldHandle);
    EXPECT_FALSE(oldTransform);
    const engine::Handle<engine::GameObject> freshHandle(fresh);
    EXPECT_EQ(freshHandle.Get(), fresh);
    EXPECT_FALSE(freshHandle == oldHandle);
}

TEST_F(SceneHandle, BaseHandleFromDerivedNamesTheSameObject) {
    engine::Engine engine;
    Recorder* r = MakeRecorded(engine.scenes().CreateScene("Test"), "A");
    const engine::Handle<Recorder> derived(r);
    // The conversions are implicit on purpose: copy initialisation would not compile if they
    // needed a cast.
    const engine::Handle<engine::Component> base = derived;
    const engine::Handle<engine::Object> object = derived;
    EXPECT_EQ(base.Get(), static_cast<engine::Component*>(r));
    EXPECT_EQ(object.Get(), static_cast<engine::Object*>(r));
    EXPECT_EQ(base.Id(), derived.Id());
    // Checked at compile time, since a conversion that must not exist cannot be tried in running
    // code.
    static_assert(!std::is_convertible_v<engine::Handle<engine::Component>, engine::Handle<Recorder>>,
                  "no implicit downcast");
    // Destroyed through the Recorder pointer, yet the base handles must notice, because they carry
    // the same id as the derived one.
    engine::DestroyImmediate(r);
    EXPECT_FALSE(base);
    EXPECT_FALSE(object);
}

TEST_F(SceneHandle, UnsetHandleIsMissingAndUnset) {
    const engine::Handle<engine::GameObject> none;
    // A handle built from a null pointer must count as never set, just like a default one, and not
    // as set and then destroyed.
    const engine::Handle<engine::GameObject> null(nullptr);
    EXPECT_FALSE(none);
    EXPECT_TRUE(none.IsUnset());
    EXPECT_TRUE(null.IsUnset());
    EXPECT_EQ(none.Get(), nullptr);
}

}  // namespace
