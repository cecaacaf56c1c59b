// What each block does with an item at a given progress: waypoint paths (equal share per
// segment, flip, clamping), growing and shrinking, stamping once, holding still, and that a
// belt's once-per-pass path reading lands items exactly where a direct call would.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/log/ScopedLogCapture.h"
#include "engine/math/Quaternion.h"
#include "game/belts/support/BeltTestTypes.h"
#include "game/belts/support/BeltWorld.h"
#include "game/logistics/ConverterBlock.h"
#include "game/logistics/ConveyorSystem.h"
#include "game/logistics/MoverBlock.h"
#include "game/logistics/SpawningMoverBlock.h"
#include "game/logistics/WaiterBlock.h"

namespace belttest {
namespace {

using namespace Corvanith::GameName;
using engine::Quaternion;
using engine::Vector3;

// Compares each axis on its own with a tolerance of 1e-4 units, because turned and scaled parents
// leave float rounding in world positions.
void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Three waypoints with unequal segments (2 units, then 4) and a turn of 90 degrees at the end.
template <class Block>
Block& ThreePointBlock(BlockWorld& world, engine::Transform* parent = nullptr) {
    engine::GameObject& object = world.Make("Block", parent);
    auto& a = world.Make("a", &object.transform(), {0, 0, 0});
    auto& b = world.Make("b", &object.transform(), {2, 0, 0});
    auto& c = world.Make("c", &object.transform(), {2, 0, 4});
    c.transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    Block* block = object.AddComponent<Block>();
    // A new block already has a start and an end waypoint one unit apart. These three replace
    // them, in path order, and after Recalculate the unit duration is 6 instead of 1.
    block->SetWaypoints({&a.transform(), &b.transform(), &c.transform()});
    block->Recalculate();
    return *block;
}

TEST(BeltBlockPath, EachSegmentTakesAnEqualShareOfTheProgress) {
    BlockWorld world;
    MoverBlock& block = ThreePointBlock<MoverBlock>(world);
    Transportable& item = world.MakeItem();
    struct Row {
        float progress;
        bool flip;
        Vector3 position;
        float degrees;  // rotation about y
    };
    // Two segments split the progress in half whatever their lengths: 0.25 is the middle of the
    // 2-unit one (x = 1), 0.75 the middle of the 4-unit one (z = 2) with half of the 90-degree
    // turn. Flipped, 0.25 lands where 0.75 does unflipped. Progress below 0 or above 1 stays at
    // the nearer end.
    const Row rows[] = {
        {0.0f, false, {0, 0, 0}, 0},   {0.25f, false, {1, 0, 0}, 0}, {0.5f, false, {2, 0, 0}, 0},
        {0.75f, false, {2, 0, 2}, 45}, {1.0f, false, {2, 0, 4}, 90}, {-0.5f, false, {0, 0, 0}, 0},
        {1.5f, false, {2, 0, 4}, 90},  {0.0f, true, {2, 0, 4}, 90},  {0.25f, true, {2, 0, 2}, 45},
        {1.0f, true, {0, 0, 0}, 0},
    };
    for (const Row& row : rows) {
        // One block and one item serve all the rows, so flip is set every time, and a pose must
        // follow from its row alone, not from where the item was left.
        block.SetFlip(row.flip);
        block.Process(row.progress, item);
        SCOPED_TRACE(testing::Message() << "progress " << row.progress << (row.flip ? " flipped" : ""));
        ExpectNear(item.transform().position(), row.position, "position");
        // The angle between the two rotations is compared, not their components, since a
        // quaternion and its negative are the same turn.
        EXPECT_NEAR(Quaternion::Angle(item.transform().rotation(), Quaternion::Euler(0, row.degrees, 0)), 0.0f, 0.05f);
    }
    // The duration follows the path's length, 2 + 4 units, even though progress is shared equally
    // between the segments. The last row left the block flipped, which does not change the length.
    EXPECT_FLOAT_EQ(block.GetUnitDuration(), 6.0f);
}

TEST(BeltBlockPath, ThePathFollowsWaypointsMovedInTheScene) {
    BlockWorld world;
    MoverBlock& block = ThreePointBlock<MoverBlock>(world);
    Transportable& item = world.MakeItem();
    // The move comes after Recalculate. The waypoints are children of the block, so raising it by
    // 3 takes b to (2, 3, 0), and positions remembered from the set-up would fail here.
    block.transform().SetPosition(Vector3{0, 3, 0});
    block.Process(0.5f, item);
    ExpectNear(item.transform().position(), Vector3{2, 3, 0}, "moved with its block");
}

// Inside a belt's pass the block reads its waypoints once and writes items parented to the
// belt in the belt's own space; under a moved, turned and scaled belt that must still agree
// with the world pose a direct call gives, for items on the belt and elsewhere.
TEST(BeltBlockPath, ABeltPassPlacesItemsWhereADirectCallWould) {
    BlockWorld world;
    PlainReceiver receiver;
    engine::GameObject& beltObject = world.Make("Belt", nullptr, {3, 1, -2});
    beltObject.transform().SetLocalRotation(Quaternion::Euler(0, 30, 0));
    beltObject.transform().SetLocalScale(Vector3{2, 2, 2});
    auto* belt = beltObject.AddComponent<ConveyorSystem>();
    // As a child of the belt, the block takes on the belt's offset, turn and scale, and so do its
    // waypoints.
    MoverBlock& block = ThreePointBlock<MoverBlock>(world, &beltObject.transform());
    belt->SetBlocks({&block});
    belt->SetDuration(4.0f);
    belt->SetTargetReceiver(&receiver);

    Transportable& onBelt = world.MakeItem(&beltObject.transform());
    engine::GameObject& elsewhere = world.Make("Elsewhere", nullptr, {-5, 0, 0});
    // This parent is placed and tilted differently from the belt, so a local pose that is right
    // for an item on the belt would be wrong for one under it.
    elsewhere.transform().SetLocalRotation(Quaternion::Euler(10, 0, 0));
    Transportable& offBelt = world.MakeItem(&elsewhere.transform());
    belt->Insert(&onBelt);
    belt->Insert(&offBelt);
    belt->Process(1.5f);  // progress 0.375: inside the first segment

    // The belt has a single block, so 1.5 s of its 4 s is progress 0.375 for both items, three
    // quarters of the way from a to b. Asked for outside the pass, the pose gives the world values
    // to compare with.
    const PathPose expected = block.GetPathPose(0.375f);
    for (Transportable* item : {&onBelt, &offBelt}) {
        ExpectNear(item->transform().position(), expected.position, item == &onBelt ? "on belt" : "off belt");
        EXPECT_NEAR(Quaternion::Angle(item->transform().rotation(), expected.rotation), 0.0f, 0.05f);
    }
    EXPECT_EQ(onBelt.transform().parent(), &beltObject.transform()) << "the belt never re-parents";
}

TEST(BeltBlockPath, NewBlocksGetAStartAndAnEndWaypoint) {
    BlockWorld world;
    engine::GameObject& object = world.Make("Block", nullptr, {10, 0, 0});
    auto* block = object.AddComponent<MoverBlock>();
    engine::Transform* holder = object.transform().Find("waypoints");
    // Has to stop the test when it fails, because the lines below use the pointer.
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->childCount(), 2u);
    EXPECT_EQ(holder->GetChild(0).Name(), "block start");
    EXPECT_EQ(holder->GetChild(1).Name(), "block end");
    // The default waypoints lie half a unit to either side of the block along x, so a block at x =
    // 10 spans 9.5 to 10.5 and has length 1. No Recalculate call is needed for that.
    EXPECT_FLOAT_EQ(block->GetUnitDuration(), 1.0f);
    ExpectNear(block->GetPathPose(0.0f).position, Vector3{9.5f, 0, 0}, "start");
    ExpectNear(block->GetPathPose(1.0f).position, Vector3{10.5f, 0, 0}, "end");
}

TEST(BeltBlockScale, ASpawningBlockScalesWithTheProgressGivenWhicheverWayItRuns) {
    BlockWorld world;
    SpawningMoverBlock& block = ThreePointBlock<SpawningMoverBlock>(world);
    Transportable& item = world.MakeItem();
    struct Row {
        float progress;
        bool reverse;
        bool flip;
        float scale;
    };
    // The scale is the clamped progress, or 1 minus it when reversed: 0.25 gives 0.25 or 0.75, and
    // 1.5 gives 1. Flip has no part in it, so an item carried backwards along the path still
    // grows.
    const Row rows[] = {{0.25f, false, false, 0.25f}, {0.25f, true, false, 0.75f}, {0.25f, false, true, 0.25f},
                        {0.0f, false, false, 0.0f},   {1.0f, true, false, 0.0f},   {1.5f, false, false, 1.0f}};
    for (const Row& row : rows) {
        block.SetReverseScale(row.reverse);
        block.SetFlip(row.flip);
        block.Process(row.progress, item);
        // Exact comparison works because 0, 0.25, 0.75 and 1 have exact float values.
        EXPECT_EQ(item.transform().localScale(), Vector3(row.scale, row.scale, row.scale))
            << "progress " << row.progress << " reverse " << row.reverse << " flip " << row.flip;
    }
    block.SetFlip(true);
    block.Process(0.25f, item);
    ExpectNear(item.transform().position(), Vector3{2, 0, 2}, "the path still flips");
}

TEST(BeltBlockStamp, AWaitingBlockStampsAnUnsellableItemOnceAndLeavesItInPlace) {
    BlockWorld world;
    engine::GameObject& stamper = world.Make("Stamper");
    auto* animator = stamper.AddComponent<engine::Animator>();
    animator->AddTrigger("Stamp");
    auto* block = world.Make("Wait").AddComponent<WaiterBlock>();
    block->SetStamperAnimator(animator);
    Transportable& item = world.MakeItem();
    // A position set by hand, so a block that wrote a path pose to the item would show up in the
    // last position check.
    item.transform().SetPosition(Vector3{4, 0, 1});

    block->Process(0.0f, item);
    EXPECT_TRUE(item.CanBeSold());
    // Consuming clears the trigger, so if it is set after the second Process, that call must have
    // set it.
    EXPECT_TRUE(animator->ConsumeTrigger("Stamp"));
    block->Process(0.5f, item);
    EXPECT_FALSE(animator->IsTriggerSet("Stamp")) << "an already sellable item is not stamped again";
    EXPECT_EQ(item.transform().position(), Vector3(4, 0, 1));

    auto* bare = world.Make("Bare Wait").AddComponent<WaiterBlock>();
    Transportable& other = world.MakeItem();
    bare->Process(0.0f, other);
    EXPECT_TRUE(other.CanBeSold()) << "no stamper needed to stamp";
}

// On a belt, the item is held by the converter where the mover left it, and its sticker shows
// from the waiting block on.
TEST(BeltBlockStamp, OnABeltHoldingBlocksKeepTheItemAndTheWaiterShowsTheSticker) {
    BlockWorld world;
    PlainReceiver receiver;
    engine::GameObject& beltObject = world.Make("Belt");
    auto* belt = beltObject.AddComponent<ConveyorSystem>();
    MoverBlock& mover = ThreePointBlock<MoverBlock>(world, &beltObject.transform());
    auto* converter = world.Make("Convert", &beltObject.transform()).AddComponent<ConverterBlock>();
    auto* waiter = world.Make("Wait", &beltObject.transform()).AddComponent<WaiterBlock>();
    auto* tail = world.Make("Tail", &beltObject.transform()).AddComponent<ConverterBlock>();
    // The tail is a second holding block after the waiter. It lets the test see whether the
    // sticker survives leaving the block that showed it.
    belt->SetBlocks({&mover, converter, waiter, tail});
    belt->SetDuration(4.0f);  // one second per block
    belt->SetTargetReceiver(&receiver);

    Transportable& item = world.MakeItem(&beltObject.transform());
    engine::GameObject& sticker = world.Make("Sticker", &item.transform());
    // Starts hidden, so that only the belt can be the reason it shows later.
    sticker.SetActive(false);
    item.Sticker = &sticker;
    belt->Insert(&item);
    // The steps bring the item to 0.75, 1.25, 2.25 and 3.25 s, inside the first, second, third and
    // fourth block in turn. It stays short of 4 s, so it never reaches the receiver.
    belt->Process(0.75f);
    // The next step jumps from 0.75 s to 1.25 s, past the rest of the mover's second. The item
    // therefore rests at the mover's pose for 0.75, not at the end of its path.
    const Vector3 leftAt = item.transform().position();
    belt->Process(0.5f);  // in the converter
    EXPECT_EQ(item.transform().position(), leftAt);
    EXPECT_FALSE(sticker.activeSelf());
    EXPECT_FALSE(item.CanBeSold());
    belt->Process(1.0f);  // in the waiter
    EXPECT_TRUE(sticker.activeSelf());
    EXPECT_TRUE(item.CanBeSold());
    EXPECT_EQ(item.transform().position(), leftAt);
    belt->Process(1.0f);  // in the tail block
    EXPECT_TRUE(sticker.activeSelf()) << "the sticker stays on";
}

}  // namespace
}  // namespace belttest
