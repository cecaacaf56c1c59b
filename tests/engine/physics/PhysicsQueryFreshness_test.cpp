// Overlap queries between steps: a step keeps each collider's shape, and a query may only use it
// while the collider's settings and pose are still those it was computed from. Each case changes
// a collider after zero, one or two steps (after two it stands still and sleeps) and queries at
// once, with no step in between.
#include <functional>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "tests/engine/physics/TriggerLog.h"

namespace {

using engine::Bounds;
using engine::BoxCollider;
using engine::Transform;
using engine::Vector3;

struct Change {
    std::string name;
    std::function<void(Transform& rig, BoxCollider& wall)> apply;
    bool atOrigin;  // whether a solid-only query at the origin finds the wall afterwards
    bool atTen;     // the same at (10, 0, 0)
};

const Change kChanges[] = {
    {"Unchanged", [](Transform&, BoxCollider&) {}, true, false},
    {"Moved",
     [](Transform&, BoxCollider& w) {
         w.transform().SetPosition(Vector3{10, 0, 0});
     },
     false, true},
    {"ParentMoved",
     [](Transform& rig, BoxCollider&) {
         rig.SetPosition(Vector3{10, 0, 0});
     },
     false, true},
    {"ParentScaled",
     [](Transform& rig, BoxCollider&) {
         rig.SetLocalScale(Vector3{12, 1, 1});
     },
     true, true},
    {"Grown",
     [](Transform&, BoxCollider& w) {
         w.size = Vector3{22, 2, 2};
     },
     true, true},
    {"Recentred",
     [](Transform&, BoxCollider& w) {
         w.center = Vector3{10, 0, 0};
     },
     false, true},
    {"MadeTrigger", [](Transform&, BoxCollider& w) { w.isTrigger = true; }, false, false},
    {"Disabled", [](Transform&, BoxCollider& w) { w.SetEnabled(false); }, false, false},
    {"Deactivated", [](Transform& rig, BoxCollider&) { rig.gameObject().SetActive(false); }, false, false},
};

class PhysicsQueryFreshness : public physicstest::PhysicsFixture,
                              public ::testing::WithParamInterface<std::tuple<Change, int>> {};

TEST_P(PhysicsQueryFreshness, QueriesSeeChangesMadeSinceTheLastStep) {
    const auto& [change, steps] = GetParam();
    Transform& rig = Object("Rig", Vector3{0, 0, 0}).transform();
    BoxCollider& wall = Box("Wall", Vector3{0, 0, 0}, Vector3{2, 2, 2}, false);
    wall.transform().SetParent(&rig, false);
    BoxCollider& post = Box("Post", Vector3{10, 0, 3}, Vector3{1, 1, 1}, false);
    for (int i = 0; i < steps; ++i) Step();

    change.apply(rig, wall);
    const engine::PhysicsWorld& world = engine_.physics();
    const auto finds = [&](Vector3 at) {
        std::vector<engine::Collider*> found;
        world.OverlapBox(Bounds{at, Vector3{0.1f, 0.1f, 0.1f}}, false, found);
        EXPECT_LE(found.size(), 1u);
        return !found.empty() && found.front() == &wall;
    };
    EXPECT_EQ(finds(Vector3{0, 0, 0}), change.atOrigin);
    EXPECT_EQ(finds(Vector3{10, 0, 0}), change.atTen);
    // A collider that did not change is still found where it stands, from the kept shape.
    EXPECT_EQ(world.OverlapSphere(Vector3{10, 0, 3}, 0.2f, true), std::vector<engine::Collider*>{&post});
    // The allocating form gives the same answer as the one that fills a vector.
    EXPECT_EQ(world.OverlapBox(Bounds{Vector3{10, 0, 0}, Vector3{0.1f, 0.1f, 0.1f}}, false).size(),
              change.atTen ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    AfterSteps, PhysicsQueryFreshness, ::testing::Combine(::testing::ValuesIn(kChanges), ::testing::Values(0, 1, 2)),
    [](const auto& info) { return std::get<0>(info.param).name + "_after" + std::to_string(std::get<1>(info.param)); });

class PhysicsQueryTriggers : public physicstest::PhysicsFixture {};

TEST_F(PhysicsQueryTriggers, ATriggerSetBeforeTheStepIsIncludedOnlyWhenAsked) {
    BoxCollider& zone = Box("Zone", Vector3{0, 0, 0}, Vector3{2, 2, 2}, true);
    Step();
    Step();
    const engine::PhysicsWorld& world = engine_.physics();
    const Bounds probe{Vector3{0, 0, 0}, Vector3{0.1f, 0.1f, 0.1f}};
    EXPECT_TRUE(world.OverlapBox(probe, false).empty());
    EXPECT_EQ(world.OverlapBox(probe, true), std::vector<engine::Collider*>{&zone});
    zone.isTrigger = false;
    EXPECT_EQ(world.OverlapBox(probe, false), std::vector<engine::Collider*>{&zone});
}

}  // namespace
