// Instantiate: a template with children is copied and woken inside the call, starts the next
// frame, is not composed, and its internal references point at the copy's own objects.
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/FieldCodec.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/assets/SceneError.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/support/Recorder.h"

namespace {

using engine::Vector3;
using enginetest::Lines;
using enginetest::Recorder;
using enginetest::Trace;
using enginetest::TraceOf;

// References from a template's root to its own objects.
class Linker : public engine::Component {
public:
    // The three handles cover the kinds of target a reference can have: an object, a component on
    // a child, and the root's own transform.
    engine::Handle<engine::GameObject> lid;
    engine::Handle<Recorder> lidRecorder;
    engine::Handle<engine::Transform> self;
    static void Describe(auto& type) {
        type.Field("lid", &Linker::lid).Field("lidRecorder", &Linker::lidRecorder).Field("self", &Linker::self);
    }
};

class AssetsInstantiate : public enginetest::RecorderTest {
protected:
    // Registered here so that the "Linker" component is known by the time Box() loads the
    // template.
    AssetsInstantiate() { engine::TypeRegistry::Global().RegisterComponent<Linker>("Linker"); }

    engine::Engine engine_;
    engine::Scene& scene_ = engine_.scenes().CreateScene("Test");

    // The root is set first because the template name is resolved against it. Tests keep the
    // returned pointer alive while they copy from it.
    std::shared_ptr<const engine::Template> Box() {
        engine_.assets().SetRoot(enginetest::EngineFixtures());
        return engine_.assets().LoadTemplate("templates/Box");
    }
};

TEST_F(AssetsInstantiate, CopyIsWokenInsideTheCallAndStartsNextFrame) {
    auto box = Box();
    int composed = 0;
    // Set after scene_ exists, so the count covers only what happens from here on and must stay 0.
    engine_.scenes().composer = [&](engine::Scene&) { ++composed; };
    Recorder* maker = MakeRecorded(scene_, "Maker");
    engine::GameObject* copy = nullptr;
    maker->on["Update"] = [&](Recorder& self) {
        // Dropping the handlers makes this a one-time action; otherwise the second frame would
        // make another copy and break the expected order.
        self.on.clear();
        copy = engine::Instantiate(*box);
        // The child is woken after its root, so its OnEnable being last in the trace shows the
        // whole copy is awake.
        EXPECT_EQ(Trace().back(), "Lid:OnEnable") << "woken before Instantiate returns";
    };
    engine_.Frame(0.01);
    ASSERT_NE(copy, nullptr);
    // The copy's OnCreate and OnEnable fall between Maker's Update and LateUpdate, as the call is
    // made inside Update. Box and Lid have no LateUpdate line in this frame because they have not
    // started yet.
    EXPECT_EQ(TraceOf({"OnCreate", "OnEnable", "Start", "Update", "LateUpdate"}),
              (Lines{"Maker:OnCreate", "Maker:OnEnable", "Maker:Start", "Maker:Update", "Box:OnCreate", "Box:OnEnable",
                     "Lid:OnCreate", "Lid:OnEnable", "Maker:LateUpdate"}));
    EXPECT_EQ(copy->scene(), &scene_) << "copies go to the active scene";
    EXPECT_EQ(composed, 0) << "copies made during play are not composed";

    Trace().clear();
    engine_.Frame(0.01);
    // Both Start calls come before the first Update of the frame, even though Maker is older than
    // the copy.
    EXPECT_EQ(TraceOf({"Start", "Update"}),
              (Lines{"Box:Start", "Lid:Start", "Maker:Update", "Box:Update", "Lid:Update"}));
}

TEST_F(AssetsInstantiate, InternalReferencesPointAtTheCopysOwnObjects) {
    auto box = Box();
    engine::GameObject* first = engine::Instantiate(*box);
    engine::GameObject* second = engine::Instantiate(*box);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Each copy is compared with the child found under itself, so a handle still pointing at the
    // template or at the other copy fails.
    for (engine::GameObject* copy : {first, second}) {
        const Linker* link = copy->GetComponent<Linker>();
        ASSERT_NE(link, nullptr);
        engine::Transform* lid = copy->transform().Find("Lid");
        ASSERT_NE(lid, nullptr);
        EXPECT_EQ(link->lid.Get(), &lid->gameObject());
        EXPECT_EQ(link->lidRecorder.Get(), lid->gameObject().GetComponent<Recorder>());
        EXPECT_EQ(link->self.Get(), &copy->transform());
        EXPECT_EQ(lid->localPosition(), Vector3(0, 1, 0));
    }
    EXPECT_NE(first->GetComponent<Linker>()->lid.Get(), second->GetComponent<Linker>()->lid.Get());
    // Two roots, not four: each lid hangs below its own box.
    EXPECT_EQ(scene_.rootCount(), 2u);
}

TEST_F(AssetsInstantiate, PlacedAtAWorldPoseUnderAParent) {
    auto box = Box();
    engine::Transform& parent = scene_.CreateObject("Shelf")->transform();
    // The parent is moved and turned so that a pose wrongly taken as local would not end up at (1,
    // 2, 3) with no rotation.
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 90, 0});
    engine::GameObject* copy = engine::Instantiate(*box, Vector3(1, 2, 3), engine::Quaternion::Euler(0, 0, 0), &parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().parent(), &parent);
    EXPECT_TRUE(engine::Approximately(copy->transform().position(), Vector3(1, 2, 3), 1e-4f));
    EXPECT_LT(engine::Quaternion::Angle(copy->transform().rotation(), engine::Quaternion::identity()), 0.01f);
    // The lid sits at (0, 1, 0) in an unrotated box, so its world position is (1, 2, 3) plus that
    // offset, (1, 3, 3).
    EXPECT_TRUE(engine::Approximately(copy->transform().Find("Lid")->position(), Vector3(1, 3, 3), 1e-4f));
}

TEST_F(AssetsInstantiate, CopyUnderAnInactiveParentIsNotWoken) {
    auto box = Box();
    engine::GameObject* shelf = scene_.CreateObject("Shelf");
    // Must happen before the copy is made, since the parent's state at that moment decides whether
    // the copy wakes.
    shelf->SetActive(false);
    engine::GameObject* copy = engine::Instantiate(*box, &shelf->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->activeInHierarchy());
    EXPECT_FALSE(copy->transform().Find("Lid")->gameObject().activeInHierarchy());
    EXPECT_TRUE(Trace().empty()) << "nothing below an inactive parent is created";
    // Activating the parent delivers the wake that was held back, root first and then child.
    shelf->SetActive(true);
    EXPECT_EQ(TraceOf({"OnCreate"}), (Lines{"Box:OnCreate", "Lid:OnCreate"}));
}

TEST_F(AssetsInstantiate, WithoutAnActiveSceneItReturnsNull) {
    auto box = Box();
    // The template is loaded beforehand, so the missing scene is the only reason for the null
    // result. scene_ is not used after this.
    engine_.scenes().UnloadScene(scene_);
    EXPECT_EQ(engine::Instantiate(*box), nullptr);
    EXPECT_TRUE(log_.Contains("no active scene", engine::LogLevel::Error));
}

TEST_F(AssetsInstantiate, BrokenOrMissingTemplateIsRefused) {
    // Sets the root directly instead of calling Box(), which would also load a good template. Both
    // loads throw before any object is made, so the scene stays empty.
    engine_.assets().SetRoot(enginetest::EngineFixtures());
    EXPECT_THROW(engine_.assets().LoadTemplate("templates/Nope"), engine::SceneError);
    EXPECT_THROW(engine_.assets().LoadTemplate("broken/UnknownObjectKey"), engine::SceneError);
    EXPECT_EQ(scene_.rootCount(), 0u);
}

}  // namespace
