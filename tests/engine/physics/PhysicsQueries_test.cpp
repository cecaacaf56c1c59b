// Overlap queries: which colliders a box or a sphere finds, triggers in or out, and that the
// current transforms count (not the last step's).
#include <gtest/gtest.h>

#include "tests/engine/physics/TriggerLog.h"

namespace {

using engine::Bounds;
using engine::Collider;
using engine::Vector3;

// Sets up one row of overlapping colliders for each test, then puts hand-computed probes to the
// physics world and compares the whole result vector, so a stray hit fails as surely as a missing
// one. The members are initialised in declaration order, so wall, zone and post join in that
// order, and the expected vectors rely on it. No test runs a step; the queries work from the
// colliders as set up or moved.
class PhysicsQueries : public physicstest::PhysicsFixture {
protected:
    PhysicsQueries()
        : wall_(Box("Wall", Vector3{0, 0, 0}, Vector3{2, 2, 2}, false)),
          zone_(Sphere("Zone", Vector3{0.5f, 0, 0}, 1.0f, true)),
          post_(Sphere("Post", Vector3{1.2f, 0, 0}, 0.5f, false)) {
        // Both of these fill exactly the wall's space, so any probe that hits the wall would
        // return them too if a disabled collider or an inactive object still counted.
        Box("Off", Vector3{0, 0, 0}, Vector3{2, 2, 2}, false).SetEnabled(false);
        Box("Hidden", Vector3{0, 0, 0}, Vector3{2, 2, 2}, false).gameObject().SetActive(false);
        Box("Far", Vector3{20, 0, 0}, Vector3{2, 2, 2}, false);
    }
    Collider& wall_;
    Collider& zone_;
    Collider& post_;
};

TEST_F(PhysicsQueries, OverlapBoxFindsSolidCollidersAndTriggersOnlyWhenAsked) {
    const Bounds box = Bounds::FromCenterSize(Vector3{0, 0, 0}, Vector3{1, 1, 1});
    const engine::PhysicsWorld& world = engine_.physics();
    EXPECT_EQ(world.OverlapBox(box, false), (std::vector<Collider*>{&wall_}));
    EXPECT_EQ(world.OverlapBox(box, true), (std::vector<Collider*>{&wall_, &zone_}));
    // The probe spans x 1.4 to 1.6: past the wall's face at 1, inside the post's reach of 1.7. The
    // zone reaches 1.5 but is a trigger.
    EXPECT_EQ(world.OverlapBox(Bounds::FromCenterSize(Vector3{1.5f, 0, 0}, Vector3{0.2f, 0.2f, 0.2f}), false),
              (std::vector<Collider*>{&post_}));
}

TEST_F(PhysicsQueries, OverlapSphereIsExactAtABoxCorner) {
    const engine::PhysicsWorld& world = engine_.physics();
    // The wall's corner is at (1, 1, 1): its distance to (1.4, 1.4, 1.4) is about 0.69.
    EXPECT_EQ(world.OverlapSphere(Vector3{1.4f, 1.4f, 1.4f}, 0.6f, false), std::vector<Collider*>{});
    EXPECT_EQ(world.OverlapSphere(Vector3{1.4f, 1.4f, 1.4f}, 0.75f, false), (std::vector<Collider*>{&wall_}));
    // The wall is 0.05 away. The zone's centre is about 1.055 away, within 1.0 + 0.1, while the
    // post's is about 0.91 away, beyond 0.5 + 0.1.
    EXPECT_EQ(world.OverlapSphere(Vector3{1.05f, 0.9f, 0}, 0.1f, true), (std::vector<Collider*>{&wall_, &zone_}));
}

TEST_F(PhysicsQueries, QueriesSeeTheCurrentTransformsBeforeAnyStep) {
    wall_.transform().SetPosition(Vector3{20, 0.5f, 0});
    const auto found = engine_.physics().OverlapBox(Bounds{Vector3{20, 0.5f, 0}, Vector3{0.1f, 0.1f, 0.1f}}, false);
    EXPECT_EQ(found.size(), 2u) << "the moved wall and the far box";
    EXPECT_EQ(found.front(), &wall_) << "results come in the order the colliders joined";
}

}  // namespace
