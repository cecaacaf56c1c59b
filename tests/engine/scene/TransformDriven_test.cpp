// Driven poses: a transform whose local pose a driver writes only when somebody reads it.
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

// Puts the transform at (x, 0, 0) where x is the driver's version, and counts the calls.
struct CountingDriver : engine::PoseDriver {
    // The transform is given the address of this field, so assigning to it is how a test announces
    // a new pose without calling anything.
    std::uint32_t version = 1;
    int drives = 0;
    int dropped = 0;
    bool lastDropWasDestroy = false;
    void DrivePose(Transform& t) override {
        ++drives;
        // This is the same setter the tests use for writes by hand, here called from within a
        // drive; it must not start another drive, as the counts of one below confirm. It also
        // resets y and z to zero.
        t.SetLocalPosition(Vector3{static_cast<float>(version), 0, 0});
    }
    void PoseDriverDropped(Transform&, bool destroyed) override {
        ++dropped;
        lastDropWasDestroy = destroyed;
    }
};

struct DrivenWorld : ::testing::Test {
    engine::Engine engine;
    engine::Scene* scene = &engine.scenes().CreateScene("Driven");
    CountingDriver driver;
    Transform& parent = scene->CreateObject("Parent")->transform();
    Transform& item = scene->CreateObject("Item")->transform();
    Transform& child = scene->CreateObject("Child")->transform();

    DrivenWorld() {
        // Each axis shows one source in the world positions below: x comes from the driver, y = 10
        // from the parent and z = 1 from the child.
        parent.SetLocalPosition(Vector3{0, 10, 0});
        item.SetParent(&parent, false);
        child.SetParent(&item, false);
        child.SetLocalPosition(Vector3{0, 0, 1});
        // Attached while the version is 1; the last argument is the key that poseDriverKey() hands
        // back.
        item.SetPoseDriver(&driver, &driver.version, 0.5f);
    }
};

TEST_F(DrivenWorld, TheDriverWritesOnlyWhenAReadFindsItsVersionMoved) {
    EXPECT_EQ(item.poseDriverKey(), 0.5f);
    // Had attaching counted as a change, version 1 would have put the item at (1, 0, 0).
    EXPECT_EQ(item.localPosition(), (Vector3{0, 0, 0})) << "the pose held when driving began counts as current";
    EXPECT_EQ(driver.drives, 0);
    // Two moves with no read between them: version 2 is never written, and the next read goes
    // straight to 3.
    driver.version = 2;
    driver.version = 3;
    EXPECT_EQ(driver.drives, 0) << "moving the version writes nothing";
    EXPECT_EQ(item.position(), (Vector3{3, 10, 0}));
    // A second read by another route, the translation column of the matrix, finds version 3
    // already taken and must not drive again.
    EXPECT_EQ(item.localToWorldMatrix().GetColumn3(3), (Vector3{3, 10, 0}));
    EXPECT_EQ(driver.drives, 1) << "one write per version, however many reads";
}

TEST_F(DrivenWorld, ReadsBelowADrivenTransformSeeItsCurrentPose) {
    EXPECT_EQ(child.position(), (Vector3{0, 10, 1}));
    driver.version = 4;
    // Only the child is read, yet the item above it has to be driven first: (4, 0, 0) from the
    // driver, plus the parent's y and the child's z.
    EXPECT_EQ(child.position(), (Vector3{4, 10, 1}));
    driver.version = 5;
    EXPECT_EQ(child.localToWorldMatrix().GetColumn3(3), (Vector3{5, 10, 1}));
    driver.version = 6;
    // The child's origin is at (6, 10, 1), and the point one unit along x lands on 7. Converting a
    // point must notice the moved version just as reading a position does.
    EXPECT_EQ(child.TransformPoint(Vector3{1, 0, 0}), (Vector3{7, 10, 1}));
    // A child added under the driven transform later learns it too.
    Transform& late = scene->CreateObject("Late")->transform();
    late.SetParent(&item, false);
    driver.version = 7;
    EXPECT_EQ(late.position(), (Vector3{7, 10, 0}));
}

TEST_F(DrivenWorld, ThePoseVersionMovesWhenTheDrivenPoseChanges) {
    (void)child.position();
    // Both versions are sampled after the read above has settled the poses, so a later difference
    // can only come from the driver.
    const std::uint32_t itemVersion = item.poseVersion();
    const std::uint32_t childVersion = child.poseVersion();
    driver.version = 9;
    // No position is read after the version moved, so asking for the pose version must itself take
    // the driver's change into account.
    EXPECT_NE(item.poseVersion(), itemVersion);
    EXPECT_NE(child.poseVersion(), childVersion);
}

TEST_F(DrivenWorld, AWriteByHandFirstTakesTheDriversPoseAndThenStays) {
    item.SetLocalPosition(Vector3{1, 2, 3});  // nothing stale: no drive
    driver.version = 2;
    // Version 2 is still due here. It replaces the (1, 2, 3) written above with (2, 0, 0) before
    // the scale is stored; storing the scale alone would leave that pose pending.
    item.SetLocalScale(Vector3{2, 2, 2});  // brings the position up to date first
    EXPECT_EQ(item.localPosition(), (Vector3{2, 0, 0}));
    // Version 2 has been taken by now, so this write stays until the driver's version moves again.
    item.SetLocalPosition(Vector3{1, 2, 3});
    EXPECT_EQ(item.localPosition(), (Vector3{1, 2, 3})) << "not overwritten by the pose already written";
    EXPECT_EQ(item.localScale(), (Vector3{2, 2, 2}));
}

TEST_F(DrivenWorld, ReparentingKeepsTheCurrentPoseAndEndsTheDriving) {
    driver.version = 2;
    // Version 2 is unread at this point, so it must be written before the parent is removed. The
    // local (2, 0, 0) under a parent at (0, 10, 0) then becomes (2, 10, 0) at the root.
    item.SetParent(nullptr, true);
    EXPECT_EQ(driver.dropped, 1);
    EXPECT_FALSE(driver.lastDropWasDestroy);
    EXPECT_EQ(item.poseDriver(), nullptr);
    EXPECT_EQ(item.position(), (Vector3{2, 10, 0})) << "the world pose the driver meant, kept across";
    driver.version = 3;
    EXPECT_EQ(item.position(), (Vector3{2, 10, 0}));
    // The child keeps its local z = 1 and follows the item, which no longer reacts to version 3.
    EXPECT_EQ(child.position(), (Vector3{2, 10, 1}));
}

TEST_F(DrivenWorld, ReleasingWritesThePoseDueAndTellsNobody) {
    driver.version = 2;
    item.ReleasePoseDriver();
    // A release is asked for by the caller, so it gives no drop notice, unlike re-parenting,
    // replacement and destruction.
    EXPECT_EQ(driver.dropped, 0);
    driver.version = 3;
    EXPECT_EQ(item.localPosition(), (Vector3{2, 0, 0}));
    // The single drive is the one for version 2, made during the release; version 3 came too late
    // to be written.
    EXPECT_EQ(driver.drives, 1);
}

TEST_F(DrivenWorld, ANewDriverReplacesTheOldOneWhichIsTold) {
    CountingDriver other;
    other.version = 40;
    driver.version = 2;
    // The new driver starts at version 40, which counts as current, so the item stays at (2, 0, 0)
    // until 41 is announced.
    item.SetPoseDriver(&other, &other.version, 0.0f);
    EXPECT_EQ(driver.dropped, 1);
    EXPECT_EQ(item.localPosition(), (Vector3{2, 0, 0})) << "the old driver's pose written before the change";
    other.version = 41;
    EXPECT_EQ(item.localPosition(), (Vector3{41, 0, 0}));
    EXPECT_EQ(driver.drives, 1);
    item.ReleasePoseDriver();  // `other` goes first
}

TEST_F(DrivenWorld, DestroyingTheTransformTellsTheDriver) {
    engine.DestroyImmediate(&item.gameObject());
    EXPECT_EQ(driver.dropped, 1);
    EXPECT_TRUE(driver.lastDropWasDestroy);
    // The version never moved after attaching, so no pose was due and destruction had nothing to
    // write.
    EXPECT_EQ(driver.drives, 0);
}

}  // namespace
