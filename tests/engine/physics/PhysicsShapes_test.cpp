// The exact overlap tests between shapes, the world shapes of box and sphere colliders under
// rotation and scale, and reading the physics components from an object description.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/EngineTypes.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/TriggerLog.h"

namespace {

using engine::Bounds;
using engine::ColliderShape;
using engine::Vector3;

// Checks collider geometry at three levels. A table of shape pairs goes straight to the overlap
// test, with no scene involved; fixture tests then compare the world bounds and shapes of live
// colliders with hand-computed or corner-by-corner results; the last test builds an object from
// JSON and follows it until a query finds it. Bounds are read right after each transform change,
// without a step, so they must reflect the pose of that moment.
ColliderShape Box(Vector3 c, Vector3 size) { return ColliderShape::Box(Bounds::FromCenterSize(c, size)); }
ColliderShape Ball(Vector3 c, float r) { return ColliderShape::Sphere(c, r); }

// The name becomes part of the test's name, so it must be unique and use only letters, digits and
// underscores.
struct OverlapCase {
    const char* name;
    ColliderShape a, b;
    bool overlap;
};
// GoogleTest finds this overload by argument type and prints the case name instead of the struct's
// raw bytes.
void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }

// Touching counts as overlap: spheres of radius 1 and 2 with centres 3 apart meet. Centres at
// (1.5, 1.5, 0) are about 2.12 apart, more than 1 + 1, though the enclosing boxes overlap. Near a
// box, the distance to its closest point decides: 0.4 off on three axes is about 0.69 and misses
// radius 0.6, but on two axes it is about 0.57 and hits. A radius of -5 must act as 0; merely
// squaring it would give 25 and a false hit.
const OverlapCase kOverlapCases[] = {
    {"BoxesOverlap", Box({0, 0, 0}, {2, 2, 2}), Box({1.5f, 0.5f, 0}, {2, 2, 2}), true},
    {"BoxesApartOnOneAxisOnly", Box({0, 0, 0}, {2, 2, 2}), Box({0, 0, 2.5f}, {2, 2, 2}), false},
    {"BoxesTouchingFaces", Box({0, 0, 0}, {2, 2, 2}), Box({2, 0, 0}, {2, 2, 2}), true},
    {"SpheresOverlap", Ball({0, 0, 0}, 1), Ball({1, 1, 0}, 1), true},
    {"SpheresApartWhoseBoxesOverlap", Ball({0, 0, 0}, 1), Ball({1.5f, 1.5f, 0}, 1), false},
    {"SpheresTouching", Ball({0, 0, 0}, 1), Ball({0, 3, 0}, 2), true},
    {"SphereOnABoxFace", Ball({1.4f, 0, 0}, 0.5f), Box({0, 0, 0}, {2, 2, 2}), true},
    {"SphereNearABoxCornerMisses", Ball({1.4f, 1.4f, 1.4f}, 0.6f), Box({0, 0, 0}, {2, 2, 2}), false},
    {"BoxBeforeSphereNearACorner", Box({0, 0, 0}, {2, 2, 2}), Ball({1.4f, 1.4f, 0}, 0.6f), true},
    {"SphereInsideABox", Ball({0.2f, 0, 0}, 0.1f), Box({0, 0, 0}, {2, 2, 2}), true},
    {"BoxInsideASphere", Box({0, 0, 0}, {0.2f, 0.2f, 0.2f}), Ball({0.1f, 0, 0}, 3), true},
    {"ZeroRadiusOnABoxFace", Ball({1, 0, 0}, 0), Box({0, 0, 0}, {2, 2, 2}), true},
    {"NegativeRadiusIsAPoint", Ball({1.1f, 0, 0}, -5), Box({0, 0, 0}, {2, 2, 2}), false},
};

class PhysicsShapesOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(PhysicsShapesOverlap, ExactAndSymmetric) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(engine::ShapesOverlap(c.a, c.b), c.overlap);
    // The swapped call makes every box and sphere pair run in both argument orders.
    EXPECT_EQ(engine::ShapesOverlap(c.b, c.a), c.overlap);
}

INSTANTIATE_TEST_SUITE_P(PhysicsCases, PhysicsShapesOverlap, ::testing::ValuesIn(kOverlapCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Compares each axis with an absolute tolerance, since rotations leave rounding errors that exact
// equality would reject.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Inside these tests Box means the fixture's member, which takes a name and creates a live
// collider; it hides the free function above that only makes a shape.
class PhysicsShapes : public physicstest::PhysicsFixture {};

TEST_F(PhysicsShapes, BoxColliderBoundsFollowRotationScaleAndParent) {
    engine::BoxCollider& box = Box("Box", Vector3{1, 2, 3}, Vector3{2, 0.2f, 0.4f}, true);
    // The centre is an offset in the object's own space, so the world centre is 1 + 0.5 = 1.5 on
    // x, and later rotation and scale act on the offset as well.
    box.center = Vector3{0.5f, 0, 0};
    ExpectNear(box.bounds().center, Vector3{1.5f, 2, 3}, "unrotated centre");
    ExpectNear(box.bounds().extents, Vector3{1, 0.1f, 0.2f}, "unrotated extents");

    box.transform().SetRotation(engine::Quaternion::Euler(0, 0, 90));  // x axis turns onto y
    ExpectNear(box.bounds().center, Vector3{1, 2.5f, 3}, "the centre offset turns too");
    ExpectNear(box.bounds().extents, Vector3{0.1f, 1, 0.2f}, "quarter turn about z");

    // The bounds stay axis-aligned, so both half sizes add up on x and z: 0.7071 * (1 + 0.2),
    // about 0.85.
    box.transform().SetRotation(engine::Quaternion::Euler(0, 45, 0));
    const float d = 0.70710678f;
    ExpectNear(box.bounds().extents, Vector3{d * 1.2f, 0.1f, d * 1.2f}, "the box around the turned box");

    engine::GameObject& parent = Object("Parent", Vector3{0, 0, 0});
    // The negative x scale mirrors positions but must not make extents negative. On x the local
    // position gives 1 * -2 and the centre offset 0.5 * -2, together -3, while the half size
    // becomes 1 * 2 = 2. On z it is 0.2 * 3 = 0.6.
    parent.transform().SetLocalScale(Vector3{-2, 1, 3});
    box.transform().SetParent(&parent.transform(), false);
    box.transform().SetLocalPosition(Vector3{1, 0, 0});
    box.transform().SetLocalRotation(engine::Quaternion::identity());
    ExpectNear(box.bounds().center, Vector3{-3, 0, 0}, "parent scale applies to position and centre");
    ExpectNear(box.bounds().extents, Vector3{2, 0.1f, 0.6f}, "lossy scale, absolute");
}

// Uses the eight transformed corners as an independent reference, so bounds that are too loose
// fail as well as bounds that cut a corner off.
TEST_F(PhysicsShapes, BoxColliderBoundsEncloseTheTurnedCornersTightly) {
    engine::BoxCollider& box = Box("Box", Vector3{1, -2, 0.5f}, Vector3{3, 0.5f, 1.5f}, true);
    box.center = Vector3{0.2f, 0.1f, -0.3f};
    // An uneven scale with a mirrored axis shows up mistakes in the order of scaling and rotating,
    // or in the handling of signs.
    box.transform().SetLocalScale(Vector3{1, 2, -1});
    for (const Vector3 euler : {Vector3{30, 40, 50}, Vector3{-75, 10, 200}, Vector3{0, 0, 33}}) {
        box.transform().SetEulerAngles(euler);
        // Starts as a point at the box's own centre, which lies among the corners and so cannot
        // enlarge the result; starting at the world origin could.
        Bounds corners{box.transform().TransformPoint(box.center), Vector3{}};
        for (float sx : {-0.5f, 0.5f})
            for (float sy : {-0.5f, 0.5f})
                for (float sz : {-0.5f, 0.5f})
                    corners.Encapsulate(
                        box.transform().TransformPoint(box.center + Vector3::Scale(box.size, Vector3{sx, sy, sz})));
        ExpectNear(box.bounds().center, corners.center, "centre");
        ExpectNear(box.bounds().extents, corners.extents, "extents");
    }
}

TEST_F(PhysicsShapes, SphereRadiusGrowsWithTheLargestScaleAxis) {
    engine::SphereCollider& ball = Sphere("Ball", Vector3{0, 1, 0}, 0.5f, true);
    ball.center = Vector3{0, 1, 0};
    // A sphere stays a sphere under uneven scale: the largest absolute factor, 3, gives radius 0.5
    // * 3 = 1.5. The centre offset keeps its sign and its own axis, so y is 1 + 1 * -3 = -2.
    ball.transform().SetLocalScale(Vector3{1, -3, 2});
    const ColliderShape shape = ball.WorldShape();
    EXPECT_TRUE(shape.isSphere);
    EXPECT_FLOAT_EQ(shape.radius, 1.5f);
    ExpectNear(shape.center, Vector3{0, -2, 0}, "centre through the scale");
    ExpectNear(ball.bounds().extents, Vector3{1.5f, 1.5f, 1.5f}, "box around the sphere");
}

TEST_F(PhysicsShapes, ReadFromAnObjectDescriptionAndTakePartOnceAwake) {
    // The type names in the JSON are looked up in this registry, so registration has to come
    // before the build.
    engine::RegisterEngineTypes(engine::TypeRegistry::Global());
    const engine::Json object = engine::Json::parse(R"({"name": "Gate", "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": false, "center": [0, 1, 0], "size": [4, 2, 1]}},
        {"type": "SphereCollider", "fields": {"isTrigger": true, "center": [1, 0, 0], "radius": 0.25}},
        {"type": "Rigidbody", "fields": {"isKinematic": true, "useGravity": false}}]})");
    engine::GameObject& go =
        engine::SceneBuilder(engine_.assets(), engine::TypeRegistry::Global()).BuildObject(object, "inline", scene_);
    // Building creates the components, but the colliders join the physics world only in Wake.
    EXPECT_EQ(engine_.physics().colliderCount(), 0u) << "not before the object wakes";
    engine::SceneBuilder::Wake(go);

    const auto* box = go.GetComponent<engine::BoxCollider>();
    const auto* ball = go.GetComponent<engine::SphereCollider>();
    const auto* body = go.GetComponent<engine::Rigidbody>();
    // A fatal assertion, because the checks below dereference all three pointers.
    ASSERT_TRUE(box && ball && body);
    EXPECT_FALSE(box->isTrigger);
    EXPECT_EQ(box->center, (Vector3{0, 1, 0}));
    EXPECT_EQ(box->size, (Vector3{4, 2, 1}));
    EXPECT_TRUE(ball->isTrigger);
    EXPECT_EQ(ball->center, (Vector3{1, 0, 0}));
    EXPECT_FLOAT_EQ(ball->radius, 0.25f);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FALSE(body->useGravity);
    // The Rigidbody is not counted, only the two colliders.
    EXPECT_EQ(engine_.physics().colliderCount(), 2u);
    // A zero-size probe tests a single point. The box spans x -2 to 2 and y 0 to 2, so (1.9, 1.9,
    // 0) is inside only if both centre and size were read; centred at y 0 it would end at 1. The
    // cast is needed because the expected vector holds non-const pointers.
    EXPECT_EQ(engine_.physics().OverlapBox(Bounds{Vector3{1.9f, 1.9f, 0}, Vector3{}}, false),
              (std::vector<engine::Collider*>{const_cast<engine::BoxCollider*>(box)}));
}

}  // namespace
