// Cached world poses: after every kind of change the cached position, rotation and scale are
// bit for bit what walking the parents gives, the matrix agrees with TransformPoint, the
// version moves exactly when a pose may have moved, and sibling order survives the remembered
// indices going stale.
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Handle.h"
#include "engine/loop/Engine.h"
#include "engine/math/Matrix4x4.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/support/Recorder.h"
#include "tests/engine/support/TransformWalk.h"

namespace {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

using transformwalk::WalkPoint;
using transformwalk::WalkPosition;
using transformwalk::WalkRotation;
using transformwalk::WalkScale;

// Compares bytes rather than values, so even a difference in the last bit, or 0 against -0, fails.
// That is only meaningful for types without padding, such as these groups of floats.
template <class V>
bool SameBits(const V& a, const V& b) {
    return std::memcmp(&a, &b, sizeof(V)) == 0;
}

// A tree with rotations and non-uniform scales at every level:
//   Root -> Mid -> Leaf -> Tip, Mid -> Sibling, and a separate root Other.
class TransformCache : public enginetest::RecorderTest {
protected:
    // Members are initialised in the order they are declared, so the engine must come before the
    // scene, and each parent before its children, whose initialisers take its address.
    engine::Engine engine_;
    engine::Scene& scene_ = engine_.scenes().CreateScene("Test");
    Transform& root_ = Make("Root", nullptr, {1.5f, -2.25f, 3.1f}, {10, 35, 5}, {2, 1, 0.5f});
    Transform& mid_ = Make("Mid", &root_, {0.3f, 1.7f, -0.9f}, {-20, 70, 15}, {1, 3, 1});
    Transform& leaf_ = Make("Leaf", &mid_, {2.2f, 0.1f, 0.7f}, {45, -10, 80}, {0.7f, 1.3f, 2.1f});
    Transform& tip_ = Make("Tip", &leaf_, {-0.4f, 0.9f, 1.1f}, {5, 5, 5}, {1, 1, 1});
    Transform& sibling_ = Make("Sibling", &mid_, {1, 1, 1}, {0, 90, 0}, {1, 2, 1});
    Transform& other_ = Make("Other", nullptr, {-7.3f, 0.2f, 4.4f}, {0, -60, 30}, {0.5f, 2, 1.5f});

    Transform& Make(const char* name, Transform* parent, Vector3 position, Vector3 euler, Vector3 scale) {
        Transform& t = scene_.CreateObject(name)->transform();
        // Parented before the local values are set, and without keeping the world pose, so the
        // numbers given to Make end up unchanged as local values.
        if (parent) t.SetParent(parent, false);
        t.SetLocalPosition(position);
        t.SetLocalEulerAngles(euler);
        t.SetLocalScale(scale);
        return t;
    }
    // Parents come before their children. The version test builds its text in this order, so a
    // change here also changes the strings expected there.
    std::vector<Transform*> All() { return {&root_, &mid_, &leaf_, &tip_, &sibling_, &other_}; }
    // Reads every pose, so every cache is up to date before a change.
    void ReadAll() {
        for (Transform* t : All()) {
            (void)t->position();
            (void)t->localToWorldMatrix();
        }
    }
    // Compares the cached values with those worked out by the Walk functions. The tolerance is
    // zero, so the cache has to do the same float operations in the same order as the walk.
    void ExpectCacheMatchesTheWalk(const std::string& step) {
        for (Transform* t : All()) {
            EXPECT_TRUE(SameBits(t->position(), WalkPosition(*t))) << step << ": position of " << t->Name();
            EXPECT_TRUE(SameBits(t->rotation(), WalkRotation(*t))) << step << ": rotation of " << t->Name();
            EXPECT_TRUE(SameBits(t->lossyScale(), WalkScale(*t))) << step << ": scale of " << t->Name();
        }
    }
};

TEST_F(TransformCache, EveryChangeLeavesTheCachedPosesEqualToTheWalk) {
    // The changes build on each other, so their order matters. After the leaf goes under the
    // sibling, the chain is Root, Mid, Sibling, Leaf. Making Mid a root first is what allows Root
    // to go under Leaf: done earlier, Root would become its own ancestor.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"root moved",
         [&] {
             root_.SetLocalPosition({4, 5, 6});
         }},
        {"root rotated",
         [&] {
             root_.SetLocalEulerAngles({0, 120, 0});
         }},
        {"root scaled unevenly",
         [&] {
             root_.SetLocalScale({3, 0.25f, 1});
         }},
        {"middle rotated", [&] { mid_.SetLocalRotation(Quaternion::Euler(33, 12, -70)); }},
        {"leaf moved",
         [&] {
             leaf_.SetLocalPosition({-1, -2, -3});
         }},
        {"tip moved in world space",
         [&] {
             tip_.SetPosition({9, 8, 7});
         }},
        {"tip turned in world space", [&] { tip_.SetRotation(Quaternion::Euler(0, 45, 0)); }},
        {"leaf looks at a point",
         [&] {
             leaf_.LookAt({0, 10, 0});
         }},
        {"leaf translated",
         [&] {
             leaf_.Translate({0.5f, 0, 0});
         }},
        {"leaf re-parented keeping its world pose", [&] { leaf_.SetParent(&other_, true); }},
        {"other moved, carrying the leaf",
         [&] {
             other_.SetLocalPosition({1, 1, 1});
         }},
        {"leaf re-parented keeping its local values", [&] { leaf_.SetParent(&sibling_, false); }},
        {"sibling scaled, carrying leaf and tip",
         [&] {
             sibling_.SetLocalScale({2, 2, 0.5f});
         }},
        {"middle made a root", [&] { mid_.SetParent(nullptr, true); }},
        {"root put under the tip's parent", [&] { root_.SetParent(&leaf_, false); }},
        {"the same value again", [&] { mid_.SetLocalPosition(mid_.localPosition()); }},
    };
    // Without filled caches the first change would have nothing to make stale, and a missed
    // invalidation could pass unnoticed.
    ReadAll();
    ExpectCacheMatchesTheWalk("start");
    for (const auto& [name, apply] : changes) {
        apply();
        ExpectCacheMatchesTheWalk(name);
        // The comparison above reads position, rotation and scale but not the matrix; this brings
        // the matrix up to date too before the next change.
        ReadAll();
    }
}

TEST_F(TransformCache, AGrandchildReadAfterAnAncestorChangeSkippingTheLevelsBetween) {
    // Only the tip is read between changes: the levels between it and the change are stale too.
    const Vector3 before = tip_.position();
    // Root is three levels above the tip. Mid and Leaf are not read in between, so the tip's read
    // must notice the change through ancestors that are stale themselves.
    root_.SetLocalEulerAngles({0, 0, 90});
    EXPECT_FALSE(SameBits(tip_.position(), before));
    EXPECT_TRUE(SameBits(tip_.position(), WalkPosition(tip_)));
    // A deep read first, then a change at the root, then a middle read, then the tip again.
    root_.SetLocalScale({1, 1, 1});
    // Refreshing Mid alone must not make Leaf and Tip look up to date; the two tip reads below
    // would then return poses from before the scale change.
    EXPECT_TRUE(SameBits(mid_.rotation(), WalkRotation(mid_)));
    EXPECT_TRUE(SameBits(tip_.lossyScale(), WalkScale(tip_)));
    EXPECT_TRUE(SameBits(tip_.position(), WalkPosition(tip_)));
}

TEST_F(TransformCache, TheMatrixMapsPointsAsTransformPointDoesAndFollowsItsParents) {
    // The origin shows the translation alone, the three unit points bring in one axis column each,
    // and the last point mixes all of them with uneven weights and signs.
    const std::vector<Vector3> points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-2.5f, 3, 0.75f}};
    const auto expectAgrees = [&](const char* step) {
        for (Transform* t : All()) {
            const engine::Matrix4x4& m = t->localToWorldMatrix();
            // The translation column must be the cached position itself, hence the comparison by
            // bits.
            EXPECT_TRUE(SameBits(m.GetColumn3(3), t->position())) << step << ": translation of " << t->Name();
            // The ends of the bottom row are those of an affine matrix, which MultiplyPoint3x4
            // takes for granted, as it leaves that row out.
            EXPECT_EQ(m(3, 0), 0.0f);
            EXPECT_EQ(m(3, 3), 1.0f);
            for (const Vector3& p : points) {
                const Vector3 viaMatrix = m.MultiplyPoint3x4(p);
                const Vector3 viaChain = t->TransformPoint(p);
                // Only approximate, because the matrix combines rotation and scale before it meets
                // the point while the chain applies them to the point level by level, and the two
                // round differently.
                EXPECT_TRUE(engine::Approximately(viaMatrix, viaChain, 1e-4f))
                    << step << ": " << t->Name() << " maps " << p << " to " << viaMatrix << ", not " << viaChain;
            }
        }
    };
    expectAgrees("start");
    root_.SetLocalEulerAngles({0, 90, 0});
    expectAgrees("root rotated");
    mid_.SetLocalScale({4, 0.5f, 1});
    expectAgrees("middle scaled unevenly under a rotated root");
    // Puts the tip under a different chain, so the matrix must follow Other from now on, which the
    // last step checks by moving Other.
    tip_.SetParent(&other_, true);
    expectAgrees("tip re-parented");
    other_.SetLocalPosition({0, 0, 0});
    expectAgrees("the tip's new parent moved");
}

TEST_F(TransformCache, TheVersionMovesExactlyWhenAPoseMayHaveMoved) {
    struct Case {
        const char* name;
        std::function<void()> apply;
        // Written as names in the order of All(), each followed by a space, to match the text
        // built in the loop.
        std::string moved;  // the transforms whose version must move; every other one keeps its version
    };
    // Again each case starts from the tree the earlier ones left. Once Leaf is under Other and
    // Sibling under Leaf, reordering Sibling and setting Leaf's current parent again are calls
    // that move nothing. Re-parenting Leaf with its world pose kept still counts as a move for it
    // and Tip, since the pose is recomputed and may have changed.
    const std::vector<Case> cases = {
        {"root moved",
         [&] {
             root_.SetLocalPosition({0, 9, 0});
         },
         "Root Mid Leaf Tip Sibling "},
        {"middle rotated",
         [&] {
             mid_.SetLocalEulerAngles({0, 1, 0});
         },
         "Mid Leaf Tip Sibling "},
        {"leaf scaled",
         [&] {
             leaf_.SetLocalScale({2, 2, 2});
         },
         "Leaf Tip "},
        {"tip moved in world space",
         [&] {
             tip_.SetPosition({1, 2, 3});
         },
         "Tip "},
        {"other moved",
         [&] {
             other_.Translate({1, 0, 0});
         },
         "Other "},
        {"leaf re-parented, world pose kept", [&] { leaf_.SetParent(&other_, true); }, "Leaf Tip "},
        {"sibling re-parented, local values kept", [&] { sibling_.SetParent(&leaf_, false); }, "Sibling "},
        {"root given the position it has", [&] { root_.SetLocalPosition(root_.localPosition()); }, ""},
        {"tip given the scale it has", [&] { tip_.SetLocalScale(tip_.localScale()); }, ""},
        {"sibling order changed", [&] { sibling_.SetSiblingIndex(0); }, ""},
        {"parent set to the one it has", [&] { leaf_.SetParent(leaf_.parent()); }, ""},
    };
    for (const Case& c : cases) {
        // Starts each case from caches that are up to date, so a version that differs afterwards
        // comes from this case alone.
        ReadAll();
        std::vector<std::uint32_t> versions;
        std::vector<Vector3> positions;
        std::vector<Quaternion> rotations;
        for (Transform* t : All()) {
            versions.push_back(t->poseVersion());
            positions.push_back(t->position());
            rotations.push_back(t->rotation());
        }
        c.apply();
        std::string moved;
        // The version is asked for before any pose is read, so it has to show the change without a
        // read to trigger it.
        for (std::size_t i = 0; i < All().size(); ++i) {
            const Transform& t = *All()[i];
            EXPECT_NE(t.poseVersion(), 0u);
            if (t.poseVersion() != versions[i]) {
                moved += t.Name() + " ";
                // A new version only says that the pose may have moved, so there is nothing to
                // compare. The strict check is for the others: an unchanged version promises an
                // unchanged pose.
                continue;
            }
            EXPECT_TRUE(SameBits(t.position(), positions[i]) && SameBits(t.rotation(), rotations[i]))
                << c.name << ": " << t.Name() << " kept its version but its pose moved";
        }
        EXPECT_EQ(moved, c.moved) << c.name;
    }
}

// Changes spread downwards only: Tip, below the leaf, must follow, while Mid and Sibling must not
// even get a new version.
TEST_F(TransformCache, AChildMovedLeavesItsParentAndSiblingsAlone) {
    ReadAll();
    const std::uint32_t midVersion = mid_.poseVersion();
    const std::uint32_t siblingVersion = sibling_.poseVersion();
    const Vector3 midPosition = mid_.position();
    leaf_.SetLocalPosition({0, 0, 5});
    EXPECT_EQ(mid_.poseVersion(), midVersion);
    EXPECT_EQ(sibling_.poseVersion(), siblingVersion);
    EXPECT_TRUE(SameBits(mid_.position(), midPosition));
    EXPECT_TRUE(SameBits(tip_.position(), WalkPosition(tip_))) << "the leaf's child follows it";
}

// Records its object's world position when it is destroyed.
class PoseOnDestroy : public engine::Component {
public:
    Vector3* out = nullptr;
    // Reads the pose during destruction and writes through out unchecked, so out must be set
    // before the object can be destroyed.
    void OnDestroy() override { *out = transform().position(); }
};

TEST_F(TransformCache, DestructionKeepsThePosesAroundItRight) {
    ReadAll();
    Vector3 seenOnDestroy;
    leaf_.gameObject().AddComponent<PoseOnDestroy>()->out = &seenOnDestroy;
    const engine::Handle<engine::GameObject> leaf(&leaf_.gameObject());
    const engine::Handle<engine::GameObject> tip(&tip_.gameObject());
    // Only queued, so leaf_ and tip_ stay usable until the frame below runs.
    engine::Destroy(&leaf_.gameObject());

    // In the frame of the destruction the doomed objects still follow their parents.
    mid_.SetLocalPosition({0, -4, 0});
    EXPECT_TRUE(SameBits(tip_.position(), WalkPosition(tip_)));
    // Taken after the parent has moved and before the frame, as leaf_ refers to a destroyed object
    // afterwards. It is the pose OnDestroy should see, not the one at the time of the Destroy
    // call.
    const Vector3 leafAtTheEnd = WalkPosition(leaf_);
    engine_.Frame(0.01);

    // Fatal on failure, as the checks below assume the leaf is gone. They list the surviving
    // transforms by hand because All() would still include leaf_ and tip_.
    ASSERT_FALSE(leaf);
    EXPECT_FALSE(tip) << "children go with their parent";
    EXPECT_TRUE(SameBits(seenOnDestroy, leafAtTheEnd)) << "OnDestroy reads the pose the object has then";
    ASSERT_EQ(mid_.childCount(), 1u);
    EXPECT_EQ(&mid_.GetChild(0), &sibling_);
    // Sibling was the second child, at index 1, and moves up to 0 when the leaf in front of it is
    // erased.
    EXPECT_EQ(sibling_.GetSiblingIndex(), 0u);
    // The parent and the survivors keep right poses and still follow changes.
    for (Transform* t : {&root_, &mid_, &sibling_, &other_}) {
        EXPECT_TRUE(SameBits(t->position(), WalkPosition(*t))) << t->Name();
        EXPECT_TRUE(SameBits(t->rotation(), WalkRotation(*t))) << t->Name();
    }
    root_.SetLocalPosition({0, 0, 0});
    EXPECT_TRUE(SameBits(sibling_.position(), WalkPosition(sibling_)));
}

// Sibling order under re-parenting, reordering and destruction: each object remembers its index,
// and erasures before it or insertions in front leave that memory stale.
TEST_F(TransformCache, SiblingOrderSurvivesStaleRememberedIndices) {
    engine::Transform& shelf = scene_.CreateObject("Shelf")->transform();
    std::vector<Transform*> items;
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) {
        items.push_back(&scene_.CreateObject(name)->transform());
        items.back()->SetParent(&shelf, false);
    }
    // Builds the order as text and on the way checks that each child reports the index at which
    // the parent holds it, so every step tests both directions.
    const auto order = [&] {
        std::string out;
        for (std::size_t i = 0; i < shelf.childCount(); ++i) {
            out += shelf.GetChild(i).Name();
            EXPECT_EQ(shelf.GetChild(i).GetSiblingIndex(), i) << shelf.GetChild(i).Name();
        }
        return out;
    };
    // Turns a letter into an index into items: 'd' - 'a' is 3, the fourth item. The list is not
    // updated on destruction, so a step must not name an item that an earlier step destroyed.
    const auto named = [&](char n) { return items[static_cast<std::size_t>(n - 'a')]; };
    struct Step {
        const char* what;
        std::function<void()> apply;
        const char* order;
    };
    // Each step works on the order the one before it left. For "e to index 1" the order is "fceb":
    // taking e out leaves "fcb", and putting it in at 1 gives "fecb".
    const std::vector<Step> steps = {
        {"start", [] {}, "abcdef"},
        {"b leaves", [&] { named('b')->SetParent(&other_); }, "acdef"},
        {"a leaves from the front", [&] { named('a')->SetParent(nullptr); }, "cdef"},
        {"f moved to the front", [&] { named('f')->SetSiblingIndex(0); }, "fcde"},
        {"b back, at the end", [&] { named('b')->SetParent(&shelf); }, "fcdeb"},
        {"d leaves from the middle", [&] { named('d')->SetParent(&root_); }, "fceb"},
        {"e to index 1", [&] { named('e')->SetSiblingIndex(1); }, "fecb"},
        {"c destroyed at once", [&] { engine::DestroyImmediate(&named('c')->gameObject()); }, "feb"},
        {"a back, then moved last",
         [&] {
             named('a')->SetParent(&shelf);
             // Far past the last index, which is 3 here, so it is taken as the end of the list.
             named('a')->SetSiblingIndex(99);
         },
         "feba"},
    };
    for (const Step& s : steps) {
        s.apply();
        EXPECT_EQ(order(), s.order) << s.what;
    }
    // The roots keep their order the same way.
    std::string roots;
    std::size_t index = 0;
    // Roots have no parent to hold their order, so the scene's own list is compared with the index
    // each root reports.
    for (engine::GameObject* go : scene_.GetRootGameObjects()) {
        roots += go->Name() + " ";
        EXPECT_EQ(go->transform().GetSiblingIndex(), index++) << go->Name();
    }
    // The other items do not show up because b went under Other, d under Root and c was destroyed.
    EXPECT_EQ(roots, "Root Other Shelf ") << "a was a root for a while, at the end, then left again";
}

}  // namespace
