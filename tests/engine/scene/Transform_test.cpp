// Transforms: world values through rotated and scaled parents, re-parenting with and without
// keeping the world pose, refusing cycles, sibling order and path lookup.
#include <gtest/gtest.h>

#include "engine/loop/Engine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/support/Recorder.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// The base class is built first and destroyed last, so its log capture is in place for the
// engine's whole life; the cycle test reads the refusal from it.
class SceneTransform : public enginetest::RecorderTest {
protected:
    engine::Engine engine_;
    engine::Scene& scene_ = engine_.scenes().CreateScene("Test");

    // Parents without keeping the world pose, so the new object's local values stay as created and
    // the tests can set them directly. With no parent the object stays a root of the scene.
    engine::Transform& Make(const char* name, engine::Transform* parent = nullptr) {
        engine::Transform& t = scene_.CreateObject(name)->transform();
        if (parent) t.SetParent(parent, false);
        return t;
    }
};

// `actual` appears four times, so pass an expression without side effects. The macro ends in a
// stream expression, which lets a caller append its own message. The tolerance absorbs the
// rounding of float rotations.
#define EXPECT_VEC_NEAR(actual, expected)                           \
    EXPECT_TRUE(engine::Approximately((actual), (expected), 1e-4f)) \
        << "got " << (actual).x << ", " << (actual).y << ", " << (actual).z

TEST_F(SceneTransform, WorldValuesUnderARotatedScaledParent) {
    engine::Transform& parent = Make("Parent");
    parent.SetLocalPosition({1, 2, 3});
    parent.SetLocalEulerAngles({0, 90, 0});  // forward turns into right, right into back
    parent.SetLocalScale({2, 2, 2});
    engine::Transform& child = Make("Child", &parent);
    child.SetLocalPosition({1, 0, 0});
    child.SetLocalEulerAngles({0, 90, 0});
    child.SetLocalScale({1, 1, 3});

    // Scale, then turn, then move: (1, 0, 0) doubles to (2, 0, 0), turns to (0, 0, -2), and adding
    // (1, 2, 3) gives (1, 2, 1).
    EXPECT_VEC_NEAR(child.position(), Vector3(1, 2, 1));
    // The two quarter turns add up to 180 degrees, so forward points back.
    EXPECT_VEC_NEAR(child.forward(), Vector3(0, 0, -1));
    EXPECT_VEC_NEAR(child.lossyScale(), Vector3(2, 2, 6));
    EXPECT_VEC_NEAR(parent.TransformPoint({0, 0, 1}), Vector3(3, 2, 3));
    // The exact reverse of the line above: subtract the position, turn back, then divide by the
    // scale.
    EXPECT_VEC_NEAR(parent.InverseTransformPoint({3, 2, 3}), Vector3(0, 0, 1));
    EXPECT_VEC_NEAR(parent.TransformDirection({0, 0, 1}), Vector3(1, 0, 0)) << "no scale on directions";

    // Setting a world position has to solve for the local one: (5, 5, 5) less (1, 2, 3) is (4, 3,
    // 2), turned back it is (-2, 3, 4), and halved it is (-1, 1.5, 2).
    child.SetPosition({5, 5, 5});
    EXPECT_VEC_NEAR(child.position(), Vector3(5, 5, 5));
    EXPECT_VEC_NEAR(child.localPosition(), Vector3(-1, 1.5f, 2));
}

TEST_F(SceneTransform, RotatedChildOfANonUniformlyScaledParent) {
    engine::Transform& stretched = Make("Stretched");
    stretched.SetLocalScale({2, 1, 1});
    engine::Transform& turned = Make("Turned", &stretched);
    turned.SetLocalEulerAngles({0, 0, 90});  // right turns into up
    engine::Transform& tip = Make("Tip", &turned);
    // The order matters here: applying the stretch before the turn would double the tip's own x
    // and put it at (0, 2, 0).
    tip.SetLocalPosition({1, 0, 0});
    // Up the chain: turned maps (1,0,0) to (0,1,0); the stretch along x leaves it there.
    EXPECT_VEC_NEAR(tip.position(), Vector3(0, 1, 0));
}

TEST_F(SceneTransform, SetParentKeepsTheWorldPoseOrTheLocalValues) {
    engine::Transform& parent = Make("Parent");
    parent.SetLocalPosition({1, 1, 1});
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    engine::Transform& kept = Make("Kept");
    kept.SetLocalPosition({5, 0, 0});
    kept.SetLocalEulerAngles({0, 30, 0});
    engine::Transform& local = Make("Local");
    local.SetLocalPosition({5, 0, 0});

    ASSERT_TRUE(kept.SetParent(&parent, true));
    EXPECT_VEC_NEAR(kept.position(), Vector3(5, 0, 0));
    // Compared by angle, because a quaternion and its negation stand for the same rotation and a
    // comparison by component could fail on equal poses.
    EXPECT_LT(Quaternion::Angle(kept.rotation(), Quaternion::Euler(0, 30, 0)), 0.01f);
    EXPECT_VEC_NEAR(kept.lossyScale(), Vector3(1, 1, 1));
    // Under a parent scaled by 2, a world scale of 1 needs a local scale of one half.
    EXPECT_VEC_NEAR(kept.localScale(), Vector3(0.5f, 0.5f, 0.5f));

    ASSERT_TRUE(local.SetParent(&parent, false));
    EXPECT_VEC_NEAR(local.localPosition(), Vector3(5, 0, 0));
    // The local values are kept, so the world position jumps: (5, 0, 0) doubles to (10, 0, 0),
    // turns to (0, 0, -10), and adding (1, 1, 1) gives (1, 1, -9).
    EXPECT_VEC_NEAR(local.position(), Vector3(1, 1, -9));

    // The second argument is left to its default, which keeps the world pose: the position stays
    // at (5, 0, 0) and the local scale goes from one half back to 1.
    ASSERT_TRUE(kept.SetParent(nullptr));
    EXPECT_EQ(kept.parent(), nullptr);
    EXPECT_VEC_NEAR(kept.position(), Vector3(5, 0, 0));
    EXPECT_VEC_NEAR(kept.localScale(), Vector3(1, 1, 1));
    const auto roots = scene_.GetRootGameObjects();
    EXPECT_EQ(roots.back(), &kept.gameObject()) << "back among the roots, at the end";
    // Only `local` is left under the parent, so detaching also removed the entry from the old
    // parent's list.
    EXPECT_EQ(parent.childCount(), 1u);
}

TEST_F(SceneTransform, RefusesToParentUnderItselfOrADescendant) {
    engine::Transform& a = Make("A");
    engine::Transform& b = Make("B", &a);
    engine::Transform& c = Make("C", &b);
    // With A > B > C, putting A under C would close a loop, and walks up the parents, such as the
    // one for root(), would not end.
    EXPECT_FALSE(a.SetParent(&c));
    EXPECT_FALSE(a.SetParent(&a));
    EXPECT_TRUE(log_.Contains("descendant", engine::LogLevel::Error));
    // A refused call must leave the hierarchy untouched: A is still the only root, and C still
    // hangs under B.
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(c.parent(), &b);
    EXPECT_EQ(&c.root(), &a);
    EXPECT_TRUE(c.IsChildOf(a));
    EXPECT_FALSE(a.IsChildOf(c));
    EXPECT_EQ(scene_.rootCount(), 1u);
}

TEST_F(SceneTransform, SiblingOrderAndPathLookup) {
    engine::Transform& root = Make("Root");
    engine::Transform& a = Make("a", &root);
    engine::Transform& b = Make("b", &root);
    engine::Transform& c = Make("c", &root);
    engine::Transform& deep = Make("x", &b);
    // Indices start at 0 and a new child goes to the end, so the third one has index 2.
    EXPECT_EQ(c.GetSiblingIndex(), 2u);

    // Moving C to the front shifts the others back without changing their order: c, a, b.
    c.SetSiblingIndex(0);
    EXPECT_EQ(&root.GetChild(0), &c);
    EXPECT_EQ(&root.GetChild(1), &a);
    EXPECT_EQ(&root.GetChild(2), &b);
    EXPECT_EQ(b.GetSiblingIndex(), 2u);
    b.SetSiblingIndex(99);  // past the end: last
    EXPECT_EQ(b.GetSiblingIndex(), 2u);

    EXPECT_EQ(root.Find("b"), &b);
    EXPECT_EQ(root.Find("b/x"), &deep);
    EXPECT_EQ(root.Find("x"), nullptr) << "a name finds direct children only";
    EXPECT_EQ(root.Find("a/x"), nullptr);
    EXPECT_EQ(root.Find("nope/x"), nullptr);

    engine::Transform& second = Make("Second");
    EXPECT_EQ(second.GetSiblingIndex(), 1u) << "roots are ordered in their scene";
    // For an object without a parent, the sibling index sets its place in the scene's list of
    // roots, so Second now comes before Root.
    second.SetSiblingIndex(0);
    EXPECT_EQ(scene_.GetRootGameObjects().front(), &second.gameObject());
}

TEST_F(SceneTransform, PathLookupTriesEverySiblingOfTheSameName) {
    engine::Transform& root = Make("Root");
    Make("slot", &root);
    engine::Transform& second = Make("slot", &root);
    engine::Transform& item = Make("item", &second);
    // The first "slot" has no "item", so the lookup must go on to the second one instead of giving
    // up at the first matching name.
    EXPECT_EQ(root.Find("slot/item"), &item);
}

TEST_F(SceneTransform, ParentingIntoAnotherSceneMovesTheObjectThere) {
    engine::Scene& other = engine_.scenes().CreateScene("Other");
    engine::Transform& host = other.CreateObject("Host")->transform();
    engine::Transform& guest = Make("Guest");
    engine::Transform& guestChild = Make("GuestChild", &guest);
    // Only the guest is re-parented, but everything below it has to change scene too; otherwise
    // GuestChild would belong to a different scene than its parent.
    ASSERT_TRUE(guest.SetParent(&host));
    EXPECT_EQ(guest.gameObject().scene(), &other);
    EXPECT_EQ(guestChild.gameObject().scene(), &other);
    // The guest was the only root here, so the old scene's root list must end up empty.
    EXPECT_EQ(scene_.rootCount(), 0u);
}

}  // namespace
