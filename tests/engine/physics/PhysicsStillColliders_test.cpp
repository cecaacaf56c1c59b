// The step tests only what moved: colliders that stand still keep their pairs untested. Each
// case here changes a collider without the usual moving code (a parent moved, a size or radius
// changed, the trigger flag flipped, a long-still collider set going) and checks that the
// events are those of a full test of every pair; a random scene of still, starting and
// stopping colliders is held to a brute-force model of the whole event sequence, in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/PoseDriver.h"
#include "tests/engine/physics/TriggerLog.h"

namespace {

using engine::Collider;
using engine::GameObject;
using engine::Vector3;
using physicstest::Lines;

class PhysicsStillColliders : public physicstest::PhysicsFixture {};

struct ChangeCase {
    const char* name;
    // Makes a change to A, B or A's parent that starts or ends the overlap of A and B.
    void (*change)(Collider& a, Collider& b, GameObject& parent);
    const char* hook;  // what the change gives at the next step: "Enter" or "Exit"
};
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

// A (a trigger sphere of radius 0.5, child of Parent at the origin) and B (a solid box of size 1
// at x = 2) stand still for a few steps first.
const ChangeCase kChangeCases[] = {
    {"ParentMovedIn",
     [](Collider&, Collider&, GameObject& p) {
         p.transform().SetPosition(Vector3{1.2f, 0, 0});
     },
     "Enter"},
    {"ParentScaledUp",
     [](Collider&, Collider&, GameObject& p) {
         p.transform().SetLocalScale(Vector3{4, 4, 4});
     },
     "Enter"},
    {"RadiusGrown", [](Collider& a, Collider&, GameObject&) { static_cast<engine::SphereCollider&>(a).radius = 1.6f; },
     "Enter"},
    {"BoxGrown",
     [](Collider&, Collider& b, GameObject&) {
         static_cast<engine::BoxCollider&>(b).size = {3, 1, 1};
     },
     "Enter"},
    {"BoxCentreShifted",
     [](Collider&, Collider& b, GameObject&) {
         static_cast<engine::BoxCollider&>(b).center = {-1.2f, 0, 0};
     },
     "Enter"},
    {"ReparentedUnderTheOther",
     [](Collider& a, Collider& b, GameObject&) { a.transform().SetParent(&b.transform(), false); }, "Enter"},
    {"StillSolidTurnedTrigger",
     [](Collider& a, Collider& b, GameObject&) {
         a.isTrigger = false;
         b.transform().SetPosition(Vector3{0.8f, 0, 0});
     },
     nullptr},
};

class PhysicsStillChange : public PhysicsStillColliders, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(PhysicsStillChange, AChangeOtherThanAMoveOfTheColliderStillCounts) {
    const ChangeCase& c = GetParam();
    GameObject& parent = Object("Parent", Vector3{0, 0, 0});
    Collider& a = Sphere("A", Vector3{0, 0, 0}, 0.5f, true);
    a.transform().SetParent(&parent.transform());
    Collider& b = Box("B", Vector3{2, 0, 0}, Vector3{1, 1, 1}, false);
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_EQ(Take(), Lines{});

    c.change(a, b, parent);
    Step();
    Step();
    if (c.hook) {
        EXPECT_EQ(Take(), (Lines{std::string("4 A:") + c.hook + ":B", std::string("4 B:") + c.hook + ":A", "5 A:Stay:B",
                                 "5 B:Stay:A"}));
        return;
    }
    // Both solid while overlapping: nothing; then the flag alone, with no move, starts the pair.
    EXPECT_EQ(Take(), Lines{});
    a.isTrigger = true;
    Step();
    a.isTrigger = false;
    Step();
    EXPECT_EQ(Take(), (Lines{"6 A:Enter:B", "6 B:Enter:A", "7 A:Exit:B", "7 B:Exit:A"}));
}

INSTANTIATE_TEST_SUITE_P(PhysicsStill, PhysicsStillChange, ::testing::ValuesIn(kChangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsStillColliders, ARootFarUpADeepChainMovesItsColliders) {
    GameObject* link = &Object("Root", Vector3{0, 0, 0});
    GameObject& root = *link;
    for (int level = 0; level < 5; ++level) {
        GameObject& next = Object("Link" + std::to_string(level), Vector3{0, 0, 0});
        next.transform().SetParent(&link->transform());
        link = &next;
    }
    Collider& a = Sphere("A", Vector3{0, 0, 0}, 0.5f, true);
    a.transform().SetParent(&link->transform());
    Box("B", Vector3{2, 0, 0}, Vector3{1, 1, 1}, false);
    Step();
    Step();
    root.transform().SetPosition(Vector3{1.2f, 0, 0});
    Step();
    root.transform().SetPosition(Vector3{0, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Lines{"3 A:Enter:B", "3 B:Enter:A", "4 A:Exit:B", "4 B:Exit:A"}));
}

// Moves whatever it drives to x = `x`, written only when the pose is read.
struct SlideDriver : engine::PoseDriver {
    std::uint32_t version = 1;
    float x = 0.0f;
    void DrivePose(engine::Transform& t) override { t.SetLocalPosition(Vector3{x, 0, 0}); }
    void PoseDriverDropped(engine::Transform&, bool) override {}
    void MoveTo(float to) {
        x = to;
        ++version;
    }
};

// A driven pose moves by the driver's counter alone, without going stale until it is read: a
// collider on it, or below it, must be looked at every step, also one that stood still long
// before the driver took it over.
class PhysicsDrivenColliders : public PhysicsStillColliders, public ::testing::WithParamInterface<bool> {};

TEST_P(PhysicsDrivenColliders, ACollidersDrivenPoseMovesItWithoutARead) {
    const bool childOfDriven = GetParam();
    SlideDriver driver;
    GameObject& carrier = Object("Carrier", Vector3{0, 0, 0});
    Collider& a = Sphere("A", Vector3{0, 0, 0}, 0.5f, true);
    if (childOfDriven) a.transform().SetParent(&carrier.transform());
    Box("B", Vector3{2, 0, 0}, Vector3{1, 1, 1}, false);
    for (int i = 0; i < 5; ++i) Step();  // long enough for A to count as still
    engine::Transform& driven = childOfDriven ? carrier.transform() : a.transform();
    driven.SetPoseDriver(&driver, &driver.version, 0.0f);
    Step();
    driver.MoveTo(1.2f);
    Step();
    Step();
    driver.MoveTo(0.0f);
    Step();
    EXPECT_EQ(Take(), (Lines{"7 A:Enter:B", "7 B:Enter:A", "8 A:Stay:B", "8 B:Stay:A", "9 A:Exit:B", "9 B:Exit:A"}));
    driven.ReleasePoseDriver();  // the driver goes before the scene
}

INSTANTIATE_TEST_SUITE_P(PhysicsStill, PhysicsDrivenColliders, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "BelowTheDriven" : "OnTheDriven"); });

TEST_F(PhysicsStillColliders, PairsOfStillCollidersStayAndALongStillOneCanLeave) {
    Sphere("A", Vector3{0, 0, 0}, 0.5f, true);
    Collider& b = Sphere("B", Vector3{0.6f, 0, 0}, 0.5f, true);
    Sphere("C", Vector3{1.2f, 0, 0}, 0.5f, false);
    Step();
    EXPECT_EQ(Take(), (Lines{"1 A:Enter:B", "1 B:Enter:A", "1 B:Enter:C", "1 C:Enter:B"}));
    for (int i = 0; i < 20; ++i) Step();
    const Lines still = Take();
    ASSERT_EQ(still.size(), 80u) << "both pairs stay at every step";
    EXPECT_EQ(still.back(), "21 C:Stay:B");

    b.transform().SetPosition(Vector3{0.6f, 5, 0});  // after 21 still steps
    Step();
    EXPECT_EQ(Take(), (Lines{"22 A:Exit:B", "22 B:Exit:A", "22 B:Exit:C", "22 C:Exit:B"}));
    EXPECT_EQ(engine_.physics().pairCount(), 0u);
}

TEST_F(PhysicsStillColliders, PairsStartingInOneStepAreNumberedInTheOrderTheirCollidersJoined) {
    // C joined last but lies lowest in the grid.
    Sphere("A", Vector3{0, 0, 0}, 0.5f, true);
    Sphere("B", Vector3{0.5f, 0, 0}, 0.5f, true);
    Sphere("C", Vector3{-0.4f, 0, -0.2f}, 0.5f, true);
    Step();
    EXPECT_EQ(Take(),
              (Lines{"1 A:Enter:B", "1 B:Enter:A", "1 A:Enter:C", "1 C:Enter:A", "1 B:Enter:C", "1 C:Enter:B"}));
}

TEST_F(PhysicsStillColliders, RemovingOneColliderOfACrowdEndsItsOwnPairsOnly) {
    std::vector<Collider*> crowd;
    for (int i = 0; i < 5; ++i)
        crowd.push_back(&Sphere("T" + std::to_string(i), Vector3{0.6f * static_cast<float>(i), 0, 0}, 0.5f, true));
    Step();
    ASSERT_EQ(engine_.physics().pairCount(), 4u);
    Take();
    crowd[2]->SetEnabled(false);
    EXPECT_EQ(Take(), (Lines{"1 T1:Exit:T2", "1 T2:Exit:T1", "1 T2:Exit:T3", "1 T3:Exit:T2"}));
    EXPECT_EQ(engine_.physics().pairCount(), 2u);
    Step();
    EXPECT_EQ(Take(), (Lines{"2 T0:Stay:T1", "2 T1:Stay:T0", "2 T3:Stay:T4", "2 T4:Stay:T3"}));
}

TEST_F(PhysicsStillColliders, ACrowdOfOverlappingTriggersUnloadedTellsEachPairsSurvivorOnce) {
    engine::Scene& crowd = engine_.scenes().CreateScene("Crowd");
    std::map<std::string, int> exits;
    for (int i = 0; i < 900; ++i) {
        GameObject* go = crowd.CreateObject("t" + std::to_string(i));
        go->transform().SetPosition(Vector3{0.6f * static_cast<float>(i % 30), 0, 0.6f * static_cast<float>(i / 30)});
        go->AddComponent<engine::SphereCollider>();
        auto* log = go->AddComponent<physicstest::TriggerLog>();
        log->out = &lines_;
        log->label = go->Name();
    }
    Step();
    const std::size_t pairs = engine_.physics().pairCount();
    EXPECT_EQ(pairs, 2u * 29 * 30 + 2u * 29 * 29) << "each sphere overlaps its eight nearest neighbours";
    Take();
    engine_.scenes().UnloadScene(crowd);
    EXPECT_EQ(engine_.physics().colliderCount(), 0u);
    EXPECT_EQ(engine_.physics().pairCount(), 0u);
    const Lines told = Take();
    EXPECT_EQ(told.size(), pairs) << "an object going away is told nothing; the other side once";
    for (const std::string& line : told) EXPECT_EQ(++exits[line], 1) << line;
}

// --- The whole event sequence against a model that tests every pair at every step ---

// Expected lines of a scene of colliders, each on an object of its own with a TriggerLog.
class Model {
public:
    explicit Model(std::vector<Collider*> colliders) : colliders_(std::move(colliders)) {
        for (Collider* c : colliders_) join_[c] = ++joins_;
    }
    // The collider left the world now (at `step`): its pairs end, by serial.
    void Leave(Collider* c, std::uint64_t step, Lines& out) {
        std::vector<std::pair<std::uint64_t, Key>> ending;
        for (const auto& [key, serial] : pairs_)
            if (key.first == c || key.second == c) ending.push_back({serial, key});
        std::sort(ending.begin(), ending.end());
        for (const auto& [serial, key] : ending) {
            Both(step, "Exit", key, out);
            pairs_.erase(key);
        }
    }
    void Join(Collider* c) { join_[c] = ++joins_; }
    // One step: every pair tested; new pairs numbered by their sides' joining order.
    void Step(std::uint64_t step, Lines& out) {
        std::vector<std::pair<std::uint64_t, Key>> events;  // serial, pair
        std::map<Key, bool> now;
        for (Collider* x : colliders_)
            for (Collider* y : colliders_) {
                if (x == y || !x->isActiveAndEnabled() || !y->isActiveAndEnabled() || join_[x] > join_[y]) continue;
                if ((x->isTrigger || y->isTrigger) && engine::ShapesOverlap(x->WorldShape(), y->WorldShape()))
                    now[{x, y}] = true;
            }
        std::vector<Key> fresh;
        for (const auto& [key, yes] : now)
            if (!pairs_.contains(key)) fresh.push_back(key);
        std::sort(fresh.begin(), fresh.end(), [this](const Key& p, const Key& q) {
            return std::pair{join_[p.first], join_[p.second]} < std::pair{join_[q.first], join_[q.second]};
        });
        std::map<Key, const char*> hook;
        for (const auto& [key, serial] : pairs_) {
            events.push_back({serial, key});
            hook[key] = now.contains(key) ? "Stay" : "Exit";
        }
        for (const Key& key : fresh) {
            pairs_[key] = ++serial_;
            events.push_back({serial_, key});
            hook[key] = "Enter";
        }
        std::sort(events.begin(), events.end());
        for (const auto& [serial, key] : events) {
            Both(step, hook[key], key, out);
            if (std::string(hook[key]) == "Exit") pairs_.erase(key);
        }
    }

private:
    using Key = std::pair<Collider*, Collider*>;  // first joined first
    static void Both(std::uint64_t step, const char* hook, const Key& key, Lines& out) {
        const std::string s = std::to_string(step) + " ";
        out.push_back(s + key.first->gameObject().Name() + ":" + hook + ":" + key.second->gameObject().Name());
        out.push_back(s + key.second->gameObject().Name() + ":" + hook + ":" + key.first->gameObject().Name());
    }

    std::vector<Collider*> colliders_;
    std::map<Collider*, std::uint64_t> join_;
    std::uint64_t joins_ = 0, serial_ = 0;
    std::map<Key, std::uint64_t> pairs_;
};

struct Lcg {
    std::uint64_t state;
    float Next(float lo, float hi) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return lo + (hi - lo) * static_cast<float>(state >> 40) / static_cast<float>(1ull << 24);
    }
};

TEST_F(PhysicsStillColliders, MostlyStillSceneGivesTheEventsOfAFullTestOfEveryPair) {
    Lcg rng{2024};
    std::vector<Collider*> colliders;
    std::vector<GameObject*> parents;
    for (int i = 0; i < 4; ++i)
        parents.push_back(&Object("p" + std::to_string(i), Vector3{6.0f * static_cast<float>(i), 0, 4}));
    for (int i = 0; i < 60; ++i) {
        const Vector3 at{rng.Next(0, 24), 0, rng.Next(0, 8)};
        Collider& c =
            i % 2 ? static_cast<Collider&>(Sphere("s" + std::to_string(i), at, rng.Next(0.3f, 1.2f), i % 3 != 0))
                  : Box("b" + std::to_string(i), at, Vector3{rng.Next(0.3f, 2), 1, rng.Next(0.3f, 2)}, i % 3 != 0);
        if (i % 7 == 0)
            c.transform().SetParent(&parents[static_cast<std::size_t>(i / 7) % parents.size()]->transform());
        colliders.push_back(&c);
    }
    Model model(colliders);
    Lines expected;
    for (int step = 1; step <= 80; ++step) {
        // A few move, most stand still; some that stood still for long start again.
        for (Collider* c : colliders) {
            const float pick = rng.Next(0, 1);
            if (pick < 0.05f) {
                c->transform().Translate(Vector3{rng.Next(-1.5f, 1.5f), 0, rng.Next(-1.5f, 1.5f)});
            } else if (pick < 0.06f) {
                c->isTrigger = !c->isTrigger;
            } else if (pick < 0.07f) {
                const std::uint64_t now = engine_.physics().stepCount();
                if (c->enabled()) {
                    model.Leave(c, now, expected);
                    c->SetEnabled(false);
                } else {
                    c->SetEnabled(true);
                    model.Join(c);
                }
            }
        }
        if (step % 10 == 0) {
            GameObject& p = *parents[static_cast<std::size_t>(step / 10) % parents.size()];
            p.transform().Translate(Vector3{rng.Next(-2, 2), 0, rng.Next(-2, 2)});
        }
        Step();
        model.Step(static_cast<std::uint64_t>(step), expected);
    }
    const Lines got = Take();
    ASSERT_GT(got.size(), 400u) << "a busy enough scene";
    EXPECT_EQ(got, expected);
}

}  // namespace
