// The broad phase against brute force: the grid on its own (odd cell sizes, huge, empty and
// non-finite boxes), and a whole world of 500 moving colliders whose trigger events must match
// the O(n^2) pair list at every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/physics/GridBroadPhase.h"
#include "tests/engine/physics/TriggerLog.h"

namespace {

using engine::Bounds;
using engine::Collider;
using engine::GameObject;
using engine::Vector3;
using PairList = std::vector<engine::GridBroadPhase::Pair>;

// Gives repeatable numbers from a seed, so a failing layout can be run again. The state wraps
// modulo 2^64 as unsigned arithmetic does. Next keeps the top 24 bits, which a float holds
// exactly, and scales them to a fraction from 0 to just under 1 between lo and hi.
struct Lcg {
    std::uint64_t state;
    float Next(float lo, float hi) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return lo + (hi - lo) * static_cast<float>(state >> 40) / static_cast<float>(1ull << 24);
    }
};

// Returns count random boxes plus four fixed odd ones, so a count of 400 gives 404. Draws inside
// braces run from left to right, which keeps the layout the same for a given seed; adding or
// moving a draw changes the boxes after it.
std::vector<Bounds> RandomBoxes(std::uint64_t seed, int count) {
    Lcg rng{seed};
    std::vector<Bounds> boxes;
    for (int i = 0; i < count; ++i) {
        const Vector3 c{rng.Next(-30, 30), rng.Next(-3, 3), rng.Next(-30, 30)};
        const float s = rng.Next(0, 1) < 0.05f ? rng.Next(5, 40) : rng.Next(0, 3);  // a few big ones
        boxes.push_back(Bounds{c, Vector3{s * rng.Next(0, 1), s * rng.Next(0, 1), s * rng.Next(0, 1)}});
    }
    boxes.push_back(Bounds{Vector3{0, 0, 0}, Vector3{}});  // a point
    boxes.push_back(Bounds{Vector3{1e30f, 0, 0}, Vector3{1, 1, 1}});
    boxes.push_back(Bounds{Vector3{0, std::numeric_limits<float>::quiet_NaN(), 0}, Vector3{1, 1, 1}});
    boxes.push_back(Bounds{Vector3{0, 0, 0}, Vector3{std::numeric_limits<float>::infinity(), 1, 1}});
    return boxes;
}

// Tests each pair once with the lower index first. The loops produce the pairs in ascending order,
// which lets the caller compare them with a sorted list directly.
PairList BruteForce(const std::vector<Bounds>& boxes) {
    PairList out;
    for (std::uint32_t i = 0; i < boxes.size(); ++i)
        for (std::uint32_t j = i + 1; j < boxes.size(); ++j)
            if (boxes[i].Intersects(boxes[j])) out.emplace_back(i, j);
    return out;
}

class PhysicsBroadPhaseGrid : public ::testing::TestWithParam<float> {};

// Runs each cell size over three seeded layouts, since the cell size may affect cost but not which
// pairs are found.
TEST_P(PhysicsBroadPhaseGrid, ReportsEveryIntersectingPairExactlyOnce) {
    engine::GridBroadPhase grid;
    grid.SetCellSize(GetParam());
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        const std::vector<Bounds> boxes = RandomBoxes(seed, 400);
        PairList found;
        grid.FindPairs(boxes, found);
        const PairList twice = found;
        // The vector still holds the first result, so the comparison also shows that old contents
        // are replaced, not added to.
        grid.FindPairs(boxes, found);
        EXPECT_EQ(found, twice) << "the same boxes give the same order";
        // The grid has its own order, so it is sorted to match the brute-force list. Keeping a
        // vector instead of a set lets a pair reported twice show up as a difference.
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, BruteForce(boxes)) << "seed " << seed << ", cell " << grid.lastCellSize();
    }
}

// Zero picks the cell from the boxes; 0.05 sends most boxes past the cells-per-box limit.
INSTANTIATE_TEST_SUITE_P(PhysicsCellSizes, PhysicsBroadPhaseGrid, ::testing::Values(0.0f, 0.05f, 0.7f, 3.0f, 1000.0f));

// --- The whole world against brute force ---

using ColliderPair = std::pair<const Collider*, const Collider*>;

// Puts the pair in one fixed order by address, so that the hooks of both colliders count under the
// same key.
ColliderPair Ordered(const Collider* x, const Collider* y) { return x < y ? ColliderPair{x, y} : ColliderPair{y, x}; }

// Counts, per pair, the calls each kind of hook got in the current step.
class PairTracker : public engine::Component {
public:
    // These point to maps owned by the fixture and shared by the trackers. They must be set before
    // the first step, because the hooks use them without a null check.
    std::map<ColliderPair, int>* enters = nullptr;
    std::map<ColliderPair, int>* stays = nullptr;
    std::map<ColliderPair, int>* exits = nullptr;
    void OnTriggerEnter(Collider& other) override { ++(*enters)[Key(other)]; }
    void OnTriggerStay(Collider& other) override { ++(*stays)[Key(other)]; }
    void OnTriggerExit(Collider& other) override { ++(*exits)[Key(other)]; }

private:
    ColliderPair Key(const Collider& other) const { return Ordered(GetComponent<Collider>(), &other); }
};

class PhysicsBroadPhase : public physicstest::PhysicsFixture {
protected:
    // Works out from scratch which pairs should overlap now: both colliders active, at least one a
    // trigger, and the exact shapes touching. It tests shapes, not bounds, so a pair that the
    // broad phase merely proposes is not expected here.
    std::set<ColliderPair> Expected() const {
        std::set<ColliderPair> out;
        for (std::size_t i = 0; i < colliders_.size(); ++i)
            for (std::size_t j = i + 1; j < colliders_.size(); ++j) {
                const Collider* a = colliders_[i];
                const Collider* b = colliders_[j];
                if (!a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue;
                if (!a->isTrigger && !b->isTrigger) continue;
                if (engine::ShapesOverlap(a->WorldShape(), b->WorldShape())) out.insert(Ordered(a, b));
            }
        return out;
    }
    // Turns the counts into a set of pairs and checks that each was told twice, once by the
    // tracker on either side. A count of 1 means one side was missed; more than 2 means a repeated
    // call.
    static std::set<ColliderPair> KeysTold(const std::map<ColliderPair, int>& calls) {
        std::set<ColliderPair> keys;
        for (const auto& [key, count] : calls) {
            EXPECT_EQ(count, 2) << "each side told once";
            keys.insert(key);
        }
        return keys;
    }

    // The scene holds the colliders; these are plain pointers for the brute-force pass.
    std::vector<Collider*> colliders_;
    std::map<ColliderPair, int> enters_, stays_, exits_;
};

TEST_F(PhysicsBroadPhase, FiveHundredMovingCollidersMatchBruteForceAtEveryStep) {
    Lcg rng{7};
    for (int i = 0; i < 500; ++i) {
        GameObject* go = scene_.CreateObject("c" + std::to_string(i));
        go->transform().SetPosition(Vector3{rng.Next(0, 40), rng.Next(0, 2), rng.Next(0, 40)});
        go->transform().SetRotation(engine::Quaternion::Euler(0, rng.Next(0, 90), 0));
        Collider* c = nullptr;
        if (i % 2) {
            auto* s = go->AddComponent<engine::SphereCollider>();
            // Indices 1, 51, 101 and so on, ten in total, become large spheres that reach across
            // many neighbours.
            s->radius = i % 50 == 1 ? 6.0f : rng.Next(0.1f, 1.5f);
            c = s;
        } else {
            auto* b = go->AddComponent<engine::BoxCollider>();
            b->size = Vector3{rng.Next(0.1f, 3), rng.Next(0.1f, 3), rng.Next(0.1f, 3)};
            c = b;
        }
        // Every third collider is a trigger, which leaves plenty of solid pairs that must stay
        // silent.
        c->isTrigger = i % 3 == 0;
        auto* tracker = go->AddComponent<PairTracker>();
        tracker->enters = &enters_;
        tracker->stays = &stays_;
        tracker->exits = &exits_;
        colliders_.push_back(c);
    }
    std::set<ColliderPair> before;
    for (int step = 1; step <= 8; ++step) {
        // The counts are cleared before the moves, not right before the step, because disabling a
        // collider below already sends exits.
        enters_.clear();
        stays_.clear();
        exits_.clear();
        // A collider disabled here ends its pairs at once: those exits count for this step.
        for (Collider* c : colliders_) {
            if (rng.Next(0, 1) < 0.3f) c->transform().Translate(Vector3{rng.Next(-2, 2), 0, rng.Next(-2, 2)});
            if (rng.Next(0, 1) < 0.02f) c->SetEnabled(!c->enabled());
        }
        Step();
        const std::set<ColliderPair> now = Expected();
        // Guards against an empty success: with few overlaps, matching sets would prove little.
        ASSERT_GT(now.size(), 50u) << "a crowded enough scene";
        std::set<ColliderPair> overlapping = KeysTold(enters_);
        // The insert fails if the pair is already there from the enters, so a pair that gets both
        // calls in one step is caught. Afterwards the set holds new and continuing pairs together,
        // which must equal the brute-force result.
        for (const ColliderPair& p : KeysTold(stays_)) EXPECT_TRUE(overlapping.insert(p).second) << "enter and stay";
        EXPECT_EQ(overlapping, now) << "step " << step;
        std::set<ColliderPair> ended;
        // Pairs that overlapped after the last step but no longer do must have had an exit,
        // whether through movement or through a disabled collider. In the first step the earlier
        // set is empty, so no exits are expected.
        std::set_difference(before.begin(), before.end(), now.begin(), now.end(), std::inserter(ended, ended.end()));
        EXPECT_EQ(KeysTold(exits_), ended) << "step " << step;
        before = now;
    }
}

}  // namespace
