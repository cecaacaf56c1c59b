// Renderer bounds in world space, the lookup of the first active renderer, and reading a
// renderer from an object description.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/EngineTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/log/ScopedLogCapture.h"
#include "engine/loop/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Renderer;
using engine::Vector3;

// Gives each test its own engine with one scene in it, and fills the global type registry so that
// a test can look components up by type name. Objects are created in that scene and belong to it,
// so the tests hold plain references and pointers and free nothing.
class RenderTest : public ::testing::Test {
protected:
    // scene_ can be bound from engine_ here because engine_ is declared first and is therefore
    // already constructed. The registry outlives the fixture, so with several tests in one process
    // the same types are registered again for each test.
    RenderTest() : scene_(engine_.scenes().CreateScene("Render")) {
        engine::RegisterEngineTypes(engine::TypeRegistry::Global());
    }
    GameObject& Child(GameObject& parent, const char* name) {
        GameObject* go = scene_.CreateObject(name);
        go->transform().SetParent(&parent.transform(), false);
        return *go;
    }

    // Declaration order sets lifetimes: the log capture exists before the engine starts up and is
    // destroyed after the engine has shut down.
    engine::ScopedLogCapture log_;
    engine::Engine engine_;
    engine::Scene& scene_;
};

// The tolerance absorbs rounding from the rotations, since a 90 degree turn rarely gives exact
// zeros and ones. EXPECT rather than ASSERT lets one failing case report all three axes, each
// tagged with the case's description.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Rows are filled by position, so reordering fields silently changes the table's meaning. Parent,
// child and mesh values are inputs; the last two vectors are the expected world-space centre and
// full size, not half extents.
struct BoundsCase {
    const char* why;
    Vector3 parentPosition, parentEuler, parentScale;
    Vector3 childPosition, childEuler, childScale;
    Vector3 meshSize, meshCenter;
    Vector3 center, size;
};

class RenderBounds : public RenderTest, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(RenderBounds, EnclosesTheTransformedMeshBox) {
    const BoundsCase& c = GetParam();
    GameObject& parent = *scene_.CreateObject("Parent");
    parent.transform().SetLocalPosition(c.parentPosition);
    parent.transform().SetLocalEulerAngles(c.parentEuler);
    parent.transform().SetLocalScale(c.parentScale);
    GameObject& child = Child(parent, "Mesh");
    child.transform().SetLocalPosition(c.childPosition);
    child.transform().SetLocalEulerAngles(c.childEuler);
    child.transform().SetLocalScale(c.childScale);
    Renderer* r = child.AddComponent<Renderer>();
    r->meshSize = c.meshSize;
    r->meshCenter = c.meshCenter;

    // The box is read after both transforms are final. In the mirrored case the x scale is -1 and
    // the z scale -2: the centre offset 0.5 becomes -0.5, while the size takes absolute values and
    // becomes (1, 1, 2).
    const engine::Bounds b = r->bounds();
    ExpectNear(b.center, c.center, c.why);
    ExpectNear(b.size(), c.size, c.why);
}

// A unit square turned by 45 degrees reaches 0.5 * cos 45 + 0.5 * sin 45 = 0.7071 to each side of
// its centre, so its enclosing box is 1.4142 wide in x and y.
const float kRoot2 = std::sqrt(2.0f);
const Vector3 kZero{0, 0, 0}, kOne{1, 1, 1};

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderBounds,
    ::testing::Values(
        BoundsCase{"unit box at the origin", kZero, kZero, kOne, kZero, kZero, kOne, kOne, kZero, kZero, kOne},
        // Child at parent-local (1,0,0) lands at (12,0,0); world scale (2,6,2) makes the mesh
        // (2,6,4), and a quarter turn about up swaps its x and z; the centre offset scales too.
        BoundsCase{"scaled, turned, parented", {10, 0, 0}, kZero, {2, 2, 2}, {1, 0, 0}, {0, 90, 0}, {1, 3, 1},
                   {1, 1, 2}, {0, 0.5f, 0}, {12, 3, 0}, {4, 6, 2}},
        BoundsCase{"rotation inherited from the parent", kZero, {0, 90, 0}, kOne, kZero, kZero, kOne, {1, 2, 3},
                   kZero, kZero, {3, 2, 1}},
        BoundsCase{"45 degrees about forward widens the box", kZero, kZero, kOne, kZero, {0, 0, 45}, kOne, kOne,
                   kZero, kZero, {kRoot2, kRoot2, 1}},
        BoundsCase{"mirrored scale still gives a positive size", kZero, kZero, {-1, 1, 1}, kZero, kZero,
                   {1, 1, -2}, {1, 1, 1}, {0.5f, 0, 0}, {-0.5f, 0, 0}, {1, 1, 2}}));
// clang-format on

TEST_F(RenderTest, FirstActiveRendererIsDepthFirstAndSkipsInactiveAndDisabled) {
    GameObject& root = *scene_.CreateObject("Root");
    GameObject& off = Child(root, "Off");
    off.AddComponent<Renderer>();
    off.SetActive(false);
    GameObject& middle = Child(root, "Middle");
    // Here the component is switched off and the object stays active, so the search passes over
    // this renderer but still goes down into Middle's children.
    middle.AddComponent<Renderer>()->SetEnabled(false);
    GameObject& offBelowMiddle = Child(middle, "OffBelowMiddle");
    offBelowMiddle.AddComponent<Renderer>();
    offBelowMiddle.SetActive(false);
    GameObject& deep = Child(middle, "Deep");
    Renderer* deepFirst = deep.AddComponent<Renderer>();
    // Two renderers on one object: a disabled first one must not hide the enabled second one.
    deepFirst->SetEnabled(false);
    Renderer* deepSecond = deep.AddComponent<Renderer>();
    GameObject& last = Child(root, "Last");
    Renderer* lastRenderer = last.AddComponent<Renderer>();

    EXPECT_EQ(engine::FindFirstActiveRenderer(root), deepSecond);
    // With nothing left to find below Middle, the search has to come back up and go on to its
    // sibling Last.
    deepSecond->SetEnabled(false);
    EXPECT_EQ(engine::FindFirstActiveRenderer(root), lastRenderer);
    // Added after all the others, so this also shows that position in the tree decides and not the
    // order of creation.
    Renderer* own = root.AddComponent<Renderer>();
    EXPECT_EQ(engine::FindFirstActiveRenderer(root), own) << "the object itself comes before its children";
    // An inactive starting object yields null even though its own renderer is enabled.
    root.SetActive(false);
    EXPECT_EQ(engine::FindFirstActiveRenderer(root), nullptr);
    EXPECT_EQ(engine::FindFirstActiveRenderer(off), nullptr);
}

TEST_F(RenderTest, ReadsItsFieldsFromAnObjectDescription) {
    const engine::Json object = engine::Json::parse(R"({"name": "Crate", "components": [{"type": "Renderer",
        "fields": {"mesh": 3, "meshSize": [0.5, 1, 2], "meshCenter": [0, 0.5, 0],
                   "material": {"color": [1, 0, 0, 0.5], "texture": "belt", "textureOffset": [0.25, 0],
                                "transparent": true}}}]})");
    // The builder is a temporary that is gone after this statement; the object it built lives on
    // in scene_.
    GameObject& go =
        engine::SceneBuilder(engine_.assets(), engine::TypeRegistry::Global()).BuildObject(object, "inline", scene_);
    engine::SceneBuilder::Wake(go);
    const Renderer* r = go.GetComponent<Renderer>();
    ASSERT_NE(r, nullptr);
    // The description stores the mesh kind as the number 3, so renumbering MeshKind would change
    // the meaning of existing descriptions.
    EXPECT_EQ(r->mesh, engine::MeshKind::Capsule);
    // Exact comparison works because the fractions used, 0.5 and 0.25, have exact binary
    // representations.
    EXPECT_EQ(r->meshSize, (Vector3{0.5f, 1, 2}));
    EXPECT_EQ(r->meshCenter, (Vector3{0, 0.5f, 0}));
    EXPECT_EQ(r->material.color, (engine::Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(r->material.texture, "belt");
    EXPECT_EQ(r->material.textureOffset.x, 0.25f);
    EXPECT_TRUE(r->material.transparent);
}

}  // namespace
