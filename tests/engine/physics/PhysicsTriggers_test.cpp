// Trigger contacts: the enter / stay / exit sequence as shapes pass each other, who gets the
// calls, colliders leaving while they overlap, hooks that destroy or move things, and
// determinism of the event sequence.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "tests/engine/physics/TriggerLog.h"

namespace {

using engine::Collider;
using engine::GameObject;
using engine::Vector3;
using physicstest::Lines;
using physicstest::Mover;
using physicstest::TriggerLog;

class PhysicsTriggers : public physicstest::PhysicsFixture {
protected:
    // Both shapes reach 0.5 from their centre along each axis, so a case can swap a sphere for a
    // box without changing when a pass on the axis begins and ends; only the corners differ.
    Collider& Shape(bool sphere, const std::string& name, Vector3 position, bool trigger) {
        if (sphere) return Sphere(name, position, 0.5f, trigger);
        return Box(name, position, Vector3{1, 1, 1}, trigger);
    }
};

// Both sides' lines of one event: A joined the world first, so its components come first.
void Both(Lines& out, int step, const char* hook) {
    out.push_back(std::to_string(step) + " A:" + hook + ":B");
    out.push_back(std::to_string(step) + " B:" + hook + ":A");
}

// One pass of B by A. The step numbers follow from B's position after its move in that step: on
// the axis the centres must be closer than 1, so x = -0.6 (step 5) to 0.9 (step 8) overlaps, while
// -1.1 (step 4) and 1.4 (step 9) do not. For two spheres 0.6 apart in height, x must stay within
// 0.8, so step 8 is already out.
struct PassCase {
    const char* name;
    bool aSphere, bSphere;
    bool aTrigger, bTrigger;
    float yOffset;  // B's path runs this far above A's centre
    int firstStep;  // first step overlapping (0: never)
    int lastStep;   // last step overlapping
};
void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }

// A (size 1) sits at the origin; B (size 1) starts at x = -3.1 and moves 0.5 per step.
const PassCase kPassCases[] = {
    {"SpheresBothTriggers", true, true, true, true, 0.0f, 5, 8},
    {"SpheresOffsetMissTheCorners", true, true, true, false, 0.6f, 5, 7},
    {"TriggerBoxSolidSphereOffset", false, true, true, false, 0.6f, 5, 8},
    {"SolidSphereTriggerBox", true, false, false, true, 0.0f, 5, 8},
    {"BoxesOffset", false, false, false, true, 0.6f, 5, 8},
    {"BothSolidNeverReport", true, true, false, false, 0.0f, 0, 0},
};

class PhysicsTriggersPass : public PhysicsTriggers, public ::testing::WithParamInterface<PassCase> {};

TEST_P(PhysicsTriggersPass, EnterOnceStayEachLaterStepExitOnce) {
    const PassCase& c = GetParam();
    Shape(c.aSphere, "A", Vector3{0, 0, 0}, c.aTrigger);
    Collider& b = Shape(c.bSphere, "B", Vector3{-3.1f, c.yOffset, 0}, c.bTrigger);
    b.gameObject().AddComponent<Mover>()->velocity = Vector3{25, 0, 0};  // 0.5 per 0.02 s step
    // Twelve steps run past the last exit at step 9, so a stray or repeated line in steps 10 to 12
    // would show.
    for (int i = 0; i < 12; ++i) Step();

    Lines expected;
    if (c.firstStep > 0) {
        Both(expected, c.firstStep, "Enter");
        for (int s = c.firstStep + 1; s <= c.lastStep; ++s) Both(expected, s, "Stay");
        // Exit belongs to the first step without overlap: lastStep 8 gives "9 A:Exit:B".
        Both(expected, c.lastStep + 1, "Exit");
    }
    EXPECT_EQ(Take(), expected);
    EXPECT_EQ(engine_.physics().pairCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(PhysicsShapes, PhysicsTriggersPass, ::testing::ValuesIn(kPassCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTriggers, CallsReachEveryEnabledComponentOfBothObjectsOnly) {
    Collider& a = Sphere("A", Vector3{0, 0, 0}, 0.5f, true);
    Log(a.gameObject(), "A2");
    Log(a.gameObject(), "A3").SetEnabled(false);
    Collider& b = Sphere("B", Vector3{0.5f, 0, 0}, 0.5f, false);
    Log(b.gameObject(), "B2");
    // Object() gives the child a TriggerLog too, so a call passed down the hierarchy would show as
    // a BChild line.
    GameObject& child = Object("BChild", Vector3{0.5f, 0, 0});
    child.transform().SetParent(&b.transform());
    Step();
    EXPECT_EQ(Take(), (Lines{"1 A:Enter:B", "1 A2:Enter:B", "1 B:Enter:A", "1 B2:Enter:A"}))
        << "the disabled component and the child object (no collider of its own) get nothing";
}

TEST_F(PhysicsTriggers, CollidersOnOneObjectNeverPairButAChildsDo) {
    Collider& a = Sphere("A", Vector3{0, 0, 0}, 0.5f, true);
    a.gameObject().AddComponent<engine::BoxCollider>()->isTrigger = true;
    Step();
    EXPECT_EQ(Take(), Lines{});

    GameObject& child = Object("Child", Vector3{0, 0, 0});
    child.transform().SetParent(&a.transform());
    // A solid collider pairs here because one trigger in the pair is enough.
    child.AddComponent<engine::SphereCollider>()->isTrigger = false;
    Step();
    // Each of A's two colliders pairs with the child's, so every component hears of it twice.
    EXPECT_EQ(Take(), (Lines{"2 A:Enter:Child", "2 Child:Enter:A", "2 A:Enter:Child", "2 Child:Enter:A"}));
}

TEST_F(PhysicsTriggers, PairEndsAtTheNextStepWhenNeitherSideIsATriggerAnyMore) {
    Collider& a = Sphere("A", Vector3{0, 0, 0}, 0.5f, true);
    Sphere("B", Vector3{0.5f, 0, 0}, 0.5f, false);
    Step();
    // The flag changes between steps and the list is read straight after: no exit is written yet,
    // since the change is noticed only when step 2 runs.
    a.isTrigger = false;
    EXPECT_EQ(Take(), (Lines{"1 A:Enter:B", "1 B:Enter:A"}));
    Step();
    EXPECT_EQ(Take(), (Lines{"2 A:Exit:B", "2 B:Exit:A"}));
    Step();
    EXPECT_EQ(Take(), Lines{});
}

// --- A collider leaving while it overlaps ---

struct LeaveCase {
    const char* name;
    // Runs between steps 2 and 3, while the pair is live. In the destroying cases the reference
    // must not be used afterwards.
    std::function<void(Collider& leaving)> leave;
    std::function<void(Collider& leaving)> comeBack;  // empty: the collider is gone
    Lines expected;                                   // lines from the leave to two steps later
};
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

// Valid only for a collider whose transform has a parent; the test below attaches one before it
// runs a case.
GameObject& ParentOf(Collider& c) { return c.transform().parent()->gameObject(); }

// Exits caused by an immediate leave carry step 2, since they are written before step 3 runs. L
// hears its own exit only while its object stays active and alive, as when just the collider is
// disabled or destroyed. Destroy at the end of the frame lets step 3 still report a stay, then
// writes S's exit under the same step number. Coming back happens after step 3, so the new enter
// falls in step 4.
const LeaveCase kLeaveCases[] = {
    {"DisableCollider",
     [](Collider& c) { c.SetEnabled(false); },
     [](Collider& c) { c.SetEnabled(true); },
     {"2 L:Exit:S", "2 S:Exit:L", "4 S:Enter:L", "4 L:Enter:S"}},
    {"DeactivateObject",
     [](Collider& c) { c.gameObject().SetActive(false); },
     [](Collider& c) { c.gameObject().SetActive(true); },
     {"2 S:Exit:L", "4 S:Enter:L", "4 L:Enter:S"}},
    {"DeactivateParent",
     [](Collider& c) { ParentOf(c).SetActive(false); },
     [](Collider& c) { ParentOf(c).SetActive(true); },
     {"2 S:Exit:L", "4 S:Enter:L", "4 L:Enter:S"}},
    {"DestroyColliderNow", [](Collider& c) { engine::DestroyImmediate(&c); }, {}, {"2 L:Exit:S", "2 S:Exit:L"}},
    {"DestroyObjectNow", [](Collider& c) { engine::DestroyImmediate(&c.gameObject()); }, {}, {"2 S:Exit:L"}},
    {"DestroyParentNow", [](Collider& c) { engine::DestroyImmediate(&ParentOf(c)); }, {}, {"2 S:Exit:L"}},
    {"DestroyObjectAtEndOfFrame",
     [](Collider& c) { engine::Destroy(&c.gameObject()); },
     {},
     {"3 L:Stay:S", "3 S:Stay:L", "3 S:Exit:L"}},
};

class PhysicsTriggersLeave : public PhysicsTriggers, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(PhysicsTriggersLeave, TheOtherSideGetsExitWithoutTouchingTheGoneCollider) {
    const LeaveCase& c = GetParam();
    GameObject& parent = Object("Parent", Vector3{0, 0, 0});
    Collider& leaving = Sphere("L", Vector3{0, 0, 0}, 0.5f, true);
    leaving.transform().SetParent(&parent.transform());
    Sphere("S", Vector3{0.5f, 0, 0}, 0.5f, false);
    // The handle, unlike the reference, can be asked afterwards whether the collider still exists.
    const engine::Handle<Collider> handle(&leaving);
    Step();
    Step();
    EXPECT_EQ(Take(), (Lines{"1 L:Enter:S", "1 S:Enter:L", "2 L:Stay:S", "2 S:Stay:L"}));

    c.leave(leaving);
    Step();
    if (c.comeBack) {
        ASSERT_TRUE(handle);
        c.comeBack(*handle);
    } else {
        EXPECT_FALSE(handle);
    }
    Step();
    EXPECT_EQ(Take(), c.expected);
    EXPECT_EQ(engine_.physics().pairCount(), c.comeBack ? 1u : 0u);
}

// A collider that comes back joins the world anew, after S: from then on S's side is told first.
INSTANTIATE_TEST_SUITE_P(PhysicsLeaving, PhysicsTriggersLeave, ::testing::ValuesIn(kLeaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTriggers, HookDestroyingTheOtherObjectEndsItsPairsAtOnce) {
    // The radii of 0.3 make a chain: neighbours 0.5 apart overlap, as 0.5 < 0.6, while A at 0 and
    // C at 1.0 do not. Destroying B must therefore leave no pair at all.
    Collider& b = Sphere("B", Vector3{0.5f, 0, 0}, 0.3f, false);
    Sphere("C", Vector3{1.0f, 0, 0}, 0.3f, true);
    Step();
    EXPECT_EQ(Take(), (Lines{"1 B:Enter:C", "1 C:Enter:B"}));

    // A joins a step later, so its pair with B is newer than B's pair with C, and the exits come
    // in that order.
    Collider& a = Sphere("A", Vector3{0, 0, 0}, 0.3f, true);
    // TriggerLog writes its line before running the action, so "2 A:Enter:B" stands ahead of the
    // exits that the destruction causes.
    a.GetComponent<TriggerLog>()->on["Enter"] = [](TriggerLog&, Collider& other) {
        engine::DestroyImmediate(&other.gameObject());
    };
    Log(a.gameObject(), "A2");
    const engine::Handle<GameObject> bObject(&b.gameObject());
    Step();
    EXPECT_FALSE(bObject);
    // B's destruction ends both its pairs in creation order; A2 is told of the exit, and its
    // pending enter is dropped since B is gone by then.
    EXPECT_EQ(Take(), (Lines{"2 B:Stay:C", "2 C:Stay:B", "2 B:Enter:A", "2 A:Enter:B", "2 C:Exit:B", "2 A:Exit:B",
                             "2 A2:Exit:B"}));
    Step();
    EXPECT_EQ(Take(), Lines{});
    EXPECT_EQ(engine_.physics().pairCount(), 0u);
}

TEST_F(PhysicsTriggers, HookDestroyingAComponentOfTheSameObjectSkipsItForTheRestOfTheEvent) {
    Collider& a = Sphere("A", Vector3{0, 0, 0}, 0.5f, true);
    // Added after A's own log, so it is destroyed while its turn in the same event is still to
    // come.
    TriggerLog& doomed = Log(a.gameObject(), "A2");
    // Only Enter runs this, once for this pair, so the captured reference is not used after the
    // component is gone; the stay in step 2 has no action.
    a.GetComponent<TriggerLog>()->on["Enter"] = [&doomed](TriggerLog&, Collider&) {
        engine::DestroyImmediate(&doomed);
    };
    Sphere("B", Vector3{0.5f, 0, 0}, 0.5f, true);
    Step();
    Step();
    EXPECT_EQ(Take(), (Lines{"1 A:Enter:B", "1 B:Enter:A", "2 A:Stay:B", "2 B:Stay:A"}));
}

TEST_F(PhysicsTriggers, ComponentsAddedOrDestroyedBetweenStepsAreCalledFromTheNextStepInListOrder) {
    Collider& a = Sphere("A", Vector3{0, 0, 0}, 0.5f, true);
    Sphere("B", Vector3{0.5f, 0, 0}, 0.5f, true);
    Step();
    Take();
    Log(a.gameObject(), "A2");
    Step();
    EXPECT_EQ(Take(), (Lines{"2 A:Stay:B", "2 A2:Stay:B", "2 B:Stay:A"}));
    // GetComponent gives the log labelled A here; the expected lines then show A2 moving up and
    // the newly added A3 coming last.
    engine::DestroyImmediate(a.GetComponent<TriggerLog>());
    Log(a.gameObject(), "A3");
    Step();
    EXPECT_EQ(Take(), (Lines{"3 A2:Stay:B", "3 A3:Stay:B", "3 B:Stay:A"}));
}

TEST_F(PhysicsTriggers, ACollidersMoveMadeInAHookWakesItEvenAfterItStoodStillForLong) {
    Collider& a = Sphere("A", Vector3{0, 0, 0}, 0.5f, true);
    Sphere("B", Vector3{0.5f, 0, 0}, 0.5f, true);
    // Far from both others, so C has no pair during the first six steps.
    Collider& c = Sphere("C", Vector3{5, 0, 0}, 0.5f, true);
    for (int i = 0; i < 5; ++i) Step();
    Take();
    a.GetComponent<TriggerLog>()->on["Stay"] = [&c](TriggerLog&, Collider&) {
        // The new place is 0.4 from A and about 0.64 from B, both under the summed radii of 1, so
        // C pairs with each.
        c.transform().SetPosition(Vector3{0, 0, 0.4f});
    };
    Step();  // the hook moves C, which has stood still since the first step
    Step();
    EXPECT_EQ(Take(), (Lines{"6 A:Stay:B", "6 B:Stay:A", "7 A:Stay:B", "7 B:Stay:A", "7 A:Enter:C", "7 C:Enter:A",
                             "7 B:Enter:C", "7 C:Enter:B"}))
        << "C's pairs start at the step after the move";
}

TEST_F(PhysicsTriggers, HooksThatMoveOrEnableCollidersTakeEffectAtTheNextStep) {
    Collider& a = Sphere("A", Vector3{0, 0, 0}, 0.5f, true);
    Collider& d = Sphere("D", Vector3{0.2f, 0, 0}, 0.5f, false);
    d.SetEnabled(false);
    Collider& b = Sphere("B", Vector3{0.5f, 0, 0}, 0.5f, false);
    a.GetComponent<TriggerLog>()->on["Enter"] = [&](TriggerLog&, Collider& other) {
        other.transform().SetPosition(Vector3{10, 0, 0});
        d.SetEnabled(true);
    };
    Step();
    EXPECT_EQ(b.transform().position(), (Vector3{10, 0, 0}));
    EXPECT_EQ(Take(), (Lines{"1 A:Enter:B", "1 B:Enter:A"})) << "moved in the hook: B's side still told";
    // Step 2 brings A an Enter for D, which would otherwise run the same hook and move D away.
    a.GetComponent<TriggerLog>()->on.clear();
    Step();
    EXPECT_EQ(Take(), (Lines{"2 A:Exit:B", "2 B:Exit:A", "2 A:Enter:D", "2 D:Enter:A"}));
}

// --- Determinism ---

// A small generator of its own, so the scene does not depend on the library's distributions.
struct Lcg {
    std::uint64_t state;
    float Next(float lo, float hi) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // The top 24 bits are used, since the low bits of such a generator repeat quickly and 24
        // bits fit a float exactly. A shifted state of 2^23 with the range 0 to 12 gives 12 * 0.5
        // = 6.
        return lo + (hi - lo) * static_cast<float>(state >> 40) / static_cast<float>(1ull << 24);
    }
};

// `filler` objects made first shift the id slots, so an order that leaned on ids would show.
Lines RunCrowd(int filler) {
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("Crowd");
    Lines lines;
    Lcg rng{42};
    for (int i = 0; i < filler; ++i) scene.CreateObject("filler");
    for (int i = 0; i < 150; ++i) {
        GameObject* go = scene.CreateObject("o" + std::to_string(i));
        // Braced initialisation evaluates left to right, so x is drawn before z on every compiler;
        // function arguments would not promise that order.
        go->transform().SetPosition(Vector3{rng.Next(0, 12), 0, rng.Next(0, 12)});
        auto* log = go->AddComponent<TriggerLog>();
        log->out = &lines;
        log->label = go->Name();
        Collider* c = i % 2 ? static_cast<Collider*>(go->AddComponent<engine::SphereCollider>())
                            : go->AddComponent<engine::BoxCollider>();
        // Every third object is solid, so two solids can meet in the crowd too, and those report
        // nothing.
        c->isTrigger = i % 3 != 0;
        go->AddComponent<Mover>()->velocity = Vector3{rng.Next(-20, 20), 0, rng.Next(-20, 20)};
    }
    for (int i = 0; i < 30; ++i) engine.Frame(engine.time().fixedDeltaTime);
    return lines;
}

TEST(PhysicsDeterminism, SameSceneAndStepsGiveTheSameEventSequence) {
    engine::ScopedLogCapture capture;
    const Lines first = RunCrowd(0);
    const Lines second = RunCrowd(57);
    // Guards the comparison below: two empty or tiny sequences would match without proving much.
    EXPECT_GT(first.size(), 100u);
    EXPECT_EQ(first, second);
}

}  // namespace
