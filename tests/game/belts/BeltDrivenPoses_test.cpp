// A belt that drives its items' poses against one that writes every pose at every pass: the same
// line built twice, stepped alike, must show every item with the same bits whenever it is read,
// and items taken off, re-parented or destroyed on the way must end up alike too.
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/ScopedLogCapture.h"
#include "game/belts/support/BeltTestTypes.h"
#include "game/belts/support/BeltWorld.h"
#include "game/logistics/ConveyorSystem.h"
#include "game/logistics/MoverBlock.h"
#include "game/logistics/SpawningMoverBlock.h"
#include "game/logistics/WaiterBlock.h"

namespace belttest {
namespace {

using Corvanith::GameName::ConveyorSystem;
using Corvanith::GameName::MoverBlock;
using Corvanith::GameName::SpawningMoverBlock;
using Corvanith::GameName::Transportable;
using Corvanith::GameName::WaiterBlock;
using engine::Vector3;

// Growing in, a turning path, a wait, a flipped path, a second wait at the very end.
struct Line {
    // Both lines of a test refer to the same world, which therefore has to outlive them.
    BlockWorld& world;
    PlainReceiver receiver;
    ConveyorSystem* belt = nullptr;
    // Entries stay here after the belt has handed an item on, so items that left are compared too.
    // A test that destroys an item has to drop its entry before the next comparison.
    std::vector<Transportable*> items;

    // Builds a path object below the belt with one child per point. The points are local to the
    // belt, and the children keep their order, so GetChild(1) is the second waypoint; the changes
    // further down rely on that. Recalculate comes last because it needs the waypoints in place.
    template <class Block>
    Block* Path(engine::Transform& belt, std::vector<Vector3> points) {
        engine::GameObject& object = world.Make("Path", &belt);
        std::vector<engine::Handle<engine::Transform>> waypoints;
        for (const Vector3& p : points) waypoints.emplace_back(&world.Make("p", &object.transform(), p).transform());
        auto* block = object.AddComponent<Block>();
        block->SetWaypoints(std::move(waypoints));
        block->Recalculate();
        return block;
    }

    SpawningMoverBlock* grow = nullptr;
    MoverBlock* turn = nullptr;
    WaiterBlock* wait = nullptr;
    MoverBlock* back = nullptr;

    // The two lines differ in the driven flag alone. The blocks are created in a different order
    // from the one they run in; the list given to SetBlocks sets the order: grow, turn, wait,
    // back, last.
    Line(BlockWorld& w, bool driven, Vector3 at) : world(w) {
        engine::GameObject& object = world.Make("Belt", nullptr, at);
        object.transform().SetLocalEulerAngles(Vector3{0, 30, 0});
        belt = object.AddComponent<ConveyorSystem>();
        belt->SetDrivenPoses(driven);
        wait = world.Make("Wait", &object.transform()).AddComponent<WaiterBlock>();
        wait->SetDuration(1.0f);
        auto* last = world.Make("End", &object.transform()).AddComponent<WaiterBlock>();
        turn = Path<MoverBlock>(object.transform(), {{1, 0, 0}, {2, 0, 1}, {2, 1, 3}});
        turn->transform().GetChild(1).SetLocalEulerAngles(Vector3{0, 90, 0});  // a turning stretch
        back = Path<MoverBlock>(object.transform(), {{2, 1, 3}, {5, 1, 3}});
        back->SetFlip(true);
        grow = Path<SpawningMoverBlock>(object.transform(), {{0, 0, 0}, {1, 0, 0}});
        belt->SetBlocks({grow, turn, wait, back, last});
        belt->SetDuration(10.0f);
        belt->SetTargetReceiver(&receiver);
    }

    // Puts one new item on this line. The fixture's Add calls it for both lines with the same
    // argument, which keeps equal indexes in the two item lists paired.
    Transportable& Add(bool sticker = false) {
        Transportable& item = world.MakeItem(&belt->transform());
        item.transform().SetLocalPosition(Vector3{9, 9, 9});  // where it stood before the belt
        // The label starts inactive, so a sticker seen active later was switched on during the
        // run.
        if (sticker) {
            engine::GameObject& label = world.Make("Sticker", &item.transform());
            label.SetActive(false);
            item.Sticker = &label;
        }
        items.push_back(&item);
        belt->Insert(&item);
        return item;
    }
};

// Compares bytes instead of values: 0.0f and -0.0f count as different here although == calls them
// equal, and a NaN matches a NaN with the same bits.
bool SameBits(const void* a, const void* b, std::size_t n) { return std::memcmp(a, b, n) == 0; }

// Every item of both lines, read in every way, agrees bit for bit.
void ExpectSamePoses(const Line& driven, const Line& plain, const char* when) {
    // The loop indexes both lists with one counter, so the sizes must match first. A failed ASSERT
    // leaves this helper but not the test that called it.
    ASSERT_EQ(driven.items.size(), plain.items.size());
    for (std::size_t i = 0; i < driven.items.size(); ++i) {
        // The driven line is read through the same getters as the plain one, so a pose that is
        // still pending has to be settled by the read itself.
        const engine::Transform& d = driven.items[i]->transform();
        const engine::Transform& p = plain.items[i]->transform();
        const Vector3 dl = d.localPosition(), pl = p.localPosition();
        const auto dr = d.localRotation(), pr = p.localRotation();
        const Vector3 ds = d.localScale(), ps = p.localScale();
        EXPECT_TRUE(SameBits(&dl, &pl, sizeof dl)) << when << ": item " << i << " local position";
        EXPECT_TRUE(SameBits(&dr, &pr, sizeof dr)) << when << ": item " << i << " local rotation";
        EXPECT_TRUE(SameBits(&ds, &ps, sizeof ds)) << when << ": item " << i << " local scale";
        const engine::Matrix4x4 dm = d.localToWorldMatrix(), pm = p.localToWorldMatrix();
        EXPECT_TRUE(SameBits(&dm, &pm, sizeof dm)) << when << ": item " << i << " world matrix";
    }
}

// Members are built in this order and destroyed in reverse: the log capture is there before the
// first object, and the world exists before the lines that refer to it. Both lines stand at the
// same place, otherwise their world matrices could not match.
struct DrivenAgainstPlain : ::testing::Test {
    engine::ScopedLogCapture log;
    BlockWorld world;
    Line driven{world, true, Vector3{0, 0, 0}};
    Line plain{world, false, Vector3{0, 0, 0}};

    void Step(float dt) {
        driven.belt->Process(dt);
        plain.belt->Process(dt);
    }
    void Add(bool sticker = false) {
        driven.Add(sticker);
        plain.Add(sticker);
    }
};

TEST_F(DrivenAgainstPlain, ReadAtEveryStepOrOnlyNowAndThenTheyAgree) {
    // Uneven steps, some crossing two blocks at once, a speed change, a refused exit.
    const float steps[] = {0.1f, 0.7f, 0.05f, 1.9f, 0.3f, 2.6f, 0.01f, 0.9f, 4.0f, 0.2f, 3.3f, 0.6f};
    for (int round = 0; round < 3; ++round) {
        // The middle round steps through its 14.66 s without a read, so the single check at its
        // end has to find the right poses after twelve unread steps. The other rounds read after
        // each step.
        const bool readEveryStep = round != 1;
        for (std::size_t s = 0; s < std::size(steps); ++s) {
            // Items come at s = 0, 3, 6 and 9, four a round and twelve in all, so several share
            // the belt at different places.
            if (s % 3 == 0) Add();
            // The duration grows from 10 to 14 s while items are under way, and on both belts
            // before the same step.
            if (round == 2 && s == 4) {
                driven.belt->SetDuration(14.0f);
                plain.belt->SetDuration(14.0f);
            }
            // With twelve steps the receiver refuses at s = 2 and s = 7, the steps of 0.05 s and
            // 0.9 s. It is set before the step so that both belts see it in the same pass.
            driven.receiver.accept = plain.receiver.accept = (s % 5 != 2);
            Step(steps[s]);
            if (readEveryStep) ExpectSamePoses(driven, plain, "after a step");
        }
        ExpectSamePoses(driven, plain, "after a round");
    }
    // Equal counts alone would also hold if nothing ever left; the check for more than zero proves
    // that exits took place.
    EXPECT_EQ(driven.receiver.count, plain.receiver.count);
    EXPECT_GT(driven.receiver.count, 0);
    ASSERT_EQ(driven.belt->ItemsOnBelt().size(), plain.belt->ItemsOnBelt().size());
    for (std::size_t i = 0; i < driven.items.size(); ++i)
        EXPECT_EQ(driven.items[i]->CanBeSold(), plain.items[i]->CanBeSold()) << "stamped alike";
}

TEST_F(DrivenAgainstPlain, AnItemTakenOffKeepsThePoseItLeftWith) {
    Add();
    Step(1.3f);
    Add();
    Step(0.4f);
    ASSERT_TRUE(driven.belt->Exit(driven.items[0]));
    ASSERT_TRUE(plain.belt->Exit(plain.items[0]));
    // The belts go on for 2 s after the exit, which must no longer move the item taken off. Its
    // pose is first read after that, so the exit itself has to leave the right one behind.
    Step(2.0f);
    ExpectSamePoses(driven, plain, "after the exit");
    EXPECT_EQ(driven.items[0]->transform().poseDriver(), nullptr);
}

TEST_F(DrivenAgainstPlain, AReparentedItemStaysOnTheBeltAndIsLaidOutFromItsNewParent) {
    Add();
    Add();
    Step(1.1f);
    // Each line gets a holder of its own with the same pose, so the two items have equal parents
    // without becoming siblings.
    engine::Transform& holder = world.Make("Holder", nullptr, Vector3{3, 0, -2}).transform();
    engine::Transform& holder2 = world.Make("Holder", nullptr, Vector3{3, 0, -2}).transform();
    driven.items[0]->transform().SetParent(&holder);
    plain.items[0]->transform().SetParent(&holder2);
    ExpectSamePoses(driven, plain, "at the re-parent");
    for (float dt : {0.5f, 1.7f, 0.2f}) {
        Step(dt);
        ExpectSamePoses(driven, plain, "after the re-parent");
    }
    EXPECT_EQ(driven.belt->ItemsOnBelt().size(), 2u);
}

TEST_F(DrivenAgainstPlain, ADestroyedItemVanishesAsOnAPlainBelt) {
    Add();
    Add();
    Step(0.6f);
    engine::DestroyImmediate(&driven.items[1]->gameObject());
    engine::DestroyImmediate(&plain.items[1]->gameObject());
    // The entry removed must be the one just destroyed: index 1 of two is the last. Otherwise the
    // comparison below would read a destroyed item.
    driven.items.pop_back();
    plain.items.pop_back();
    Step(0.6f);
    EXPECT_EQ(driven.belt->ItemsOnBelt().size(), 1u);
    EXPECT_EQ(plain.belt->ItemsOnBelt().size(), 1u);
    EXPECT_TRUE(log.Contains("vanished from the belt"));
    ExpectSamePoses(driven, plain, "after the destruction");
}

TEST_F(DrivenAgainstPlain, AnItemWhoseItemPartIsRemovedKeepsItsLastPose) {
    Add();
    Step(0.4f);
    // The reference is taken while the item component still exists; the component is destroyed
    // below, but its object and transform stay, so it remains valid.
    engine::Transform& t = driven.items[0]->transform();
    // The expected position comes from the plain line on purpose. Reading the driven item here
    // would settle its pose early, and the test would no longer show that removing the component
    // does so.
    const Vector3 before = plain.items[0]->transform().position();
    engine::DestroyImmediate(driven.items[0]);
    engine::DestroyImmediate(plain.items[0]);
    driven.items.clear();
    plain.items.clear();
    Step(0.4f);
    EXPECT_EQ(t.poseDriver(), nullptr);
    EXPECT_EQ(t.position(), before);
    EXPECT_TRUE(driven.belt->ItemsOnBelt().empty());
}

TEST_F(DrivenAgainstPlain, ItemsOfADestroyedBeltKeepTheirLastPose) {
    Add();
    Step(0.7f);
    Add();
    Step(0.3f);
    engine::DestroyImmediate(driven.belt);  // the belt part only: its object and items stay
    // After this the driven belt is gone, so the test takes no further step and reads the items
    // only.
    for (Transportable* item : driven.items) EXPECT_EQ(item->transform().poseDriver(), nullptr);
    ExpectSamePoses(driven, plain, "after the belt went");
}

TEST_F(DrivenAgainstPlain, SwitchingDrivingOffMidwayKeepsThePoses) {
    Add();
    Step(0.8f);
    Add();
    Step(1.5f);
    // No pose has been read since the two steps, so switching off has to leave both items where
    // the plain belt has them.
    driven.belt->SetDrivenPoses(false);
    ExpectSamePoses(driven, plain, "at the switch");
    Step(0.9f);
    // Driving resumes with two items already under way and a third added right after, so the steps
    // below cover old and new items together.
    driven.belt->SetDrivenPoses(true);
    Add();
    for (float dt : {0.4f, 2.2f, 0.7f}) {
        Step(dt);
        ExpectSamePoses(driven, plain, "after switching back");
    }
}

// A line run at frame steps stands still between items changing block: the driven belt then
// skips its passes, and looks at waiting items only as they come in. Whatever changes in the
// meantime (the paths, the blocks, the timing, the items' looks) must show on it as on a plain
// belt, read now and then, at once and at the end.
struct Change {
    // Serves as the failure message and, stripped to letters and digits, as the test's name, so
    // each text must stay distinct after stripping.
    const char* what;
    // Runs once for each line, so it has to do the same to both and may not depend on which came
    // first. A lambda without captures converts to this pointer.
    void (*apply)(Line&);
};

void MoveWaypoint(Line& l) { l.turn->transform().GetChild(1).SetLocalPosition(Vector3{2.5f, 0.5f, 1}); }
void MoveBeltObject(Line& l) { l.belt->transform().SetLocalPosition(Vector3{0, 1, 2}); }
void MovePathObject(Line& l) { l.back->transform().SetLocalEulerAngles(Vector3{0, 10, 0}); }
// The line is built with this path flipped, so the change turns the flip off.
void Flip(Line& l) { l.back->SetFlip(false); }
void ReverseScale(Line& l) { l.grow->SetReverseScale(true); }
// Leaves out the middle waypoint, whose object remains a child; that is why the end point is still
// GetChild(2). Unlike in Path, no Recalculate follows.
void ReplaceWaypoints(Line& l) {
    l.turn->SetWaypoints({&l.turn->transform().GetChild(0), &l.turn->transform().GetChild(2)});
}
void DestroyWaypoint(Line& l) { engine::DestroyImmediate(&l.turn->transform().GetChild(1).gameObject()); }
// Destroys the block component while the belt still has it in its list; l.wait must not be used
// afterwards.
void DestroyWaiter(Line& l) { engine::DestroyImmediate(l.wait); }
void SlowDown(Line& l) { l.belt->SetDuration(13.0f); }
void Unstamp(Line& l) {
    for (Transportable* item : l.items) item->SetSellable(false);
}
void HideStickers(Line& l) {
    for (Transportable* item : l.items)
        if (engine::GameObject* sticker = item->Sticker.Get()) sticker->SetActive(false);
}
void Refuse(Line& l) { l.receiver.accept = false; }
// The waypoint still belongs to the turning path's list but now hangs below the other path's
// object, so a different parent moves it.
void ReparentWaypoint(Line& l) { l.turn->transform().GetChild(1).SetParent(&l.back->transform(), false); }
// Puts a driven transform one unit up, so the waypoints below a path object move only when read.
struct LiftingDriver : engine::PoseDriver {
    std::uint32_t version = 1;
    // Writes a fixed position instead of adding to the current one, so being called again gives
    // the same result. Both lines share one driver and each raises its version, so repeated calls
    // must do no harm.
    void DrivePose(engine::Transform& t) override { t.SetLocalPosition(Vector3{0, 1, 0}); }
    void PoseDriverDropped(engine::Transform&, bool) override {}
};
// Has static storage because transforms keep pointers to the driver and its version beyond the
// function that sets them.
LiftingDriver liftingDriver;
void DrivePathObject(Line& l) {
    l.turn->transform().SetPoseDriver(&liftingDriver, &liftingDriver.version, 0.0f);
    ++liftingDriver.version;  // the next read lifts it
}

void ExpectSameLooks(const Line& driven, const Line& plain, const char* when) {
    for (std::size_t i = 0; i < driven.items.size(); ++i) {
        EXPECT_EQ(driven.items[i]->CanBeSold(), plain.items[i]->CanBeSold()) << when << ": item " << i;
        const engine::GameObject* d = driven.items[i]->Sticker.Get();
        const engine::GameObject* p = plain.items[i]->Sticker.Get();
        // Stops if just one of the pair has a sticker; past this line, a non-null d means p can be
        // read as well.
        ASSERT_EQ(d == nullptr, p == nullptr);
        if (d) {
            EXPECT_EQ(d->activeSelf(), p->activeSelf()) << when << ": sticker of item " << i;
        }
    }
}

class DrivenAgainstPlainAtFrameSteps : public DrivenAgainstPlain, public ::testing::WithParamInterface<Change> {};

TEST_P(DrivenAgainstPlainAtFrameSteps, AChangeWhileTheBeltStandsStillShowsAsOnAPlainBelt) {
    const Change& change = GetParam();
    constexpr float frame = 1.0f / 60.0f;
    // Runs 1499 frames of 1/60 s and one step of 0.37 s, about 25.35 s. The last item comes at
    // step 630 and has 870 frames, 14.5 s, left, which is more than even the slowed belt's 13 s.
    for (int step = 0; step < 1500; ++step) {
        // Eight items come, at steps 0 to 630; those at 0, 180, 360 and 540 carry a sticker. Seven
        // are in before the change and one follows it.
        if (step % 90 == 0 && step < 700) Add(step % 180 == 0);
        if (step == 610) {
            // Separates a difference that was already there from one the change causes.
            ExpectSamePoses(driven, plain, "before the change");
            change.apply(driven);
            change.apply(plain);
        }
        Step(step == 300 ? 0.37f : frame);
        // Reads are rare, every 37th step, so the driven belt mostly runs unread; the four steps
        // from the change on are all read, to catch a change that shows late.
        if (step % 37 == 0 || (step >= 610 && step < 614)) {
            ExpectSamePoses(driven, plain, change.what);
            ExpectSameLooks(driven, plain, change.what);
        }
    }
    ExpectSamePoses(driven, plain, "at the end");
    ExpectSameLooks(driven, plain, "at the end");
    EXPECT_EQ(driven.receiver.count, plain.receiver.count);
    EXPECT_EQ(driven.belt->ItemsOnBelt().size(), plain.belt->ItemsOnBelt().size());
}

// The "nothing" row is the control: if it fails, the fault lies in standing still and not in a
// change.
INSTANTIATE_TEST_SUITE_P(
    Changes, DrivenAgainstPlainAtFrameSteps,
    ::testing::Values(Change{"nothing", [](Line&) {}}, Change{"a waypoint moved", MoveWaypoint},
                      Change{"the belt moved", MoveBeltObject}, Change{"a path's object turned", MovePathObject},
                      Change{"a path flipped", Flip}, Change{"the growing reversed", ReverseScale},
                      Change{"waypoints replaced", ReplaceWaypoints}, Change{"a waypoint destroyed", DestroyWaypoint},
                      Change{"the waiting block destroyed", DestroyWaiter}, Change{"the duration changed", SlowDown},
                      Change{"the items unstamped", Unstamp}, Change{"the stickers hidden", HideStickers},
                      Change{"the receiver refuses", Refuse}, Change{"a waypoint re-parented", ReparentWaypoint},
                      Change{"a path's object driven", DrivePathObject}),
    [](const ::testing::TestParamInfo<Change>& info) {
        std::string name;
        // GoogleTest accepts only letters, digits and underscores in a parameter's name, so "a
        // path's object turned" becomes "apathsobjectturned". The cast matters because isalnum is
        // undefined for negative values.
        for (const char* c = info.param.what; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });

}  // namespace
}  // namespace belttest
