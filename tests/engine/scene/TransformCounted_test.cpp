// Counted transforms: every change that may move a counted transform's world pose moves the
// engine-wide counter, and changes elsewhere leave it alone.
#include <gtest/gtest.h>

#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/PoseDriver.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace {

using engine::Transform;
using engine::Vector3;

// Satisfies the driver interface without ever writing a pose, so when a case attaches it, a move
// of the counter comes from the attaching itself and not from a position written by DrivePose.
struct StillDriver : engine::PoseDriver {
    std::uint32_t version = 1;
    void DrivePose(Transform&) override {}
    void PoseDriverDropped(Transform&, bool) override {}
};

// grand > parent > point (counted); `other` and `item` (a child of point's sibling) are not.
struct CountedWorld {
    engine::Engine engine;
    engine::Scene* scene = &engine.scenes().CreateScene("Counted");
    // Declared after the engine, so it is destroyed before it. A transform still holding its
    // address while the engine shuts down would point at a dead object, hence the release in the
    // destructor.
    StillDriver driver;
    Transform& grand = scene->CreateObject("Grand")->transform();
    Transform& parent = scene->CreateObject("Parent")->transform();
    Transform& point = scene->CreateObject("Point")->transform();
    Transform& sibling = scene->CreateObject("Sibling")->transform();
    Transform& item = scene->CreateObject("Item")->transform();
    Transform& other = scene->CreateObject("Other")->transform();

    CountedWorld() {
        parent.SetParent(&grand, false);
        point.SetParent(&parent, false);
        sibling.SetParent(&parent, false);
        item.SetParent(&sibling, false);
        // This is the baseline for the table below: the same-pose case writes exactly these values
        // again, while the moved case writes a different x.
        point.SetLocalPosition(Vector3{1, 0, 0});
        (void)point.position();
        // The read just above makes the cached world pose current before counting starts. Changes
        // are not passed on past a stale transform, so without that read a case's first change
        // could go uncounted.
        point.CountPoseChanges();
    }
    ~CountedWorld() {
        for (Transform* t : {&grand, &parent, &point, &sibling, &item, &other})
            if (t->poseDriver() == &driver) t->ReleasePoseDriver();
    }
};

// One row of the table: `what` names the row in a failure message, and `counts` says whether the
// counter must differ after `change`. The change is a plain function pointer, so its lambda
// captures nothing and reaches the objects through the world it is given.
struct Case {
    const char* what;
    void (*change)(CountedWorld&);
    bool counts;
};

const Case kCases[] = {
    {"the point moved",
     [](CountedWorld& w) {
         w.point.SetLocalPosition(Vector3{2, 0, 0});
     },
     true},
    {"the point set to the same pose",
     [](CountedWorld& w) {
         // Equal to the value set by the constructor: a write that leaves the pose as it was must
         // not count.
         w.point.SetLocalPosition(Vector3{1, 0, 0});
     },
     false},
    {"its parent turned",
     [](CountedWorld& w) {
         // Turning the parent 30 degrees about y carries the point from (1, 0, 0) to about (0.87,
         // 0, -0.5), although its local values stay the same.
         w.parent.SetLocalEulerAngles(Vector3{0, 30, 0});
     },
     true},
    {"its grandparent scaled",
     [](CountedWorld& w) {
         // Two levels up: the point goes from (1, 0, 0) to (2, 0, 0), so the change has to travel
         // through the parent.
         w.grand.SetLocalScale(Vector3{2, 2, 2});
     },
     true},
    {"the point re-parented", [](CountedWorld& w) { w.point.SetParent(&w.other, false); }, true},
    {"its parent re-parented", [](CountedWorld& w) { w.parent.SetParent(&w.other, true); }, true},
    {"the point under a driver", [](CountedWorld& w) { w.point.SetPoseDriver(&w.driver, &w.driver.version, 0); }, true},
    {"its grandparent under a driver", [](CountedWorld& w) { w.grand.SetPoseDriver(&w.driver, &w.driver.version, 0); },
     true},
    {"the point destroyed", [](CountedWorld& w) { engine::DestroyImmediate(&w.point.gameObject()); }, true},
    {"its parent destroyed", [](CountedWorld& w) { engine::DestroyImmediate(&w.parent.gameObject()); }, true},
    {"an unrelated object moved",
     [](CountedWorld& w) {
         w.other.SetLocalPosition(Vector3{0, 5, 0});
     },
     false},
    {"a sibling's child moved and driven",
     [](CountedWorld& w) {
         // The item shares the parent and grandparent with the point but is not above it, so
         // neither its pose nor its driver can affect the counted one.
         w.item.SetLocalPosition(Vector3{0, 0, 3});
         w.item.SetPoseDriver(&w.driver, &w.driver.version, 0);
     },
     false},
};

TEST(TransformCounted, ChangesThatMayMoveACountedPoseMoveTheCounterAndNoOthers) {
    for (const Case& c : kCases) {
        // A new world for each row, since some changes destroy or re-parent objects that the next
        // row needs in place.
        CountedWorld world;
        // The counter is static and carries on from row to row, so it is sampled after the world
        // is built and only compared for difference; how far it moves is not pinned.
        const std::uint64_t before = Transform::CountedPoseChanges();
        c.change(world);
        EXPECT_EQ(Transform::CountedPoseChanges() != before, c.counts) << c.what;
    }
}

// Marking stops at a stale transform, so a change to a pose nobody read since moves nothing;
// the next change after a read does.
TEST(TransformCounted, AStalePoseCountsAgainOnceRead) {
    CountedWorld world;
    // The constructor read the point, so this change does reach it and leaves it stale. The sample
    // below is taken afterwards and already includes that move.
    world.parent.SetLocalPosition(Vector3{0, 1, 0});
    const std::uint64_t stale = Transform::CountedPoseChanges();
    world.parent.SetLocalPosition(Vector3{0, 2, 0});
    EXPECT_EQ(Transform::CountedPoseChanges(), stale) << "the point was stale already";
    (void)world.point.position();
    world.parent.SetLocalPosition(Vector3{0, 3, 0});
    EXPECT_NE(Transform::CountedPoseChanges(), stale);
}

TEST(TransformCounted, UnderPoseDriverFollowsTheChain) {
    CountedWorld world;
    EXPECT_FALSE(world.point.underPoseDriver());
    // The driver sits two levels above the point, so the answer has to come from the ancestors and
    // not just from the point itself. `other` is a separate root and stays unaffected.
    world.grand.SetPoseDriver(&world.driver, &world.driver.version, 0);
    EXPECT_TRUE(world.point.underPoseDriver());
    EXPECT_FALSE(world.other.underPoseDriver());
    world.grand.ReleasePoseDriver();
    EXPECT_FALSE(world.point.underPoseDriver());
}

}  // namespace
