// Belt speed and duration: the stat-driven speed (base times one plus bonus), how the blocks
// add up to a duration, the speed a wanted duration gives, and what a stat change does to
// items already on the belt.
#include <optional>

#include <gtest/gtest.h>

#include "engine/log/ScopedLogCapture.h"
#include "game/belts/support/BeltTestTypes.h"
#include "game/belts/support/BeltWorld.h"
#include "game/economy/GameManager.h"
#include "game/economy/StatManager.h"
#include "game/logistics/ConverterBlock.h"
#include "game/logistics/ConveyorSystem.h"
#include "game/logistics/ConveyorTiming.h"
#include "game/logistics/MoverBlock.h"
#include "game/logistics/SpawningMoverBlock.h"
#include "game/logistics/WaiterBlock.h"

namespace belttest {
namespace {

using namespace Corvanith::GameName;

// Blocks built in code: a MoverBlock and a SpawningMoverBlock of the given lengths, a waiter
// and a converter of the given times (0 leaves a block out).
struct BlockSet {
    BlockWorld world;
    ConveyorBlockList list;

    template <class Block>
    void AddPath(float length) {
        if (length <= 0.0f) return;
        engine::GameObject& object = world.Make("Path");
        auto& a = world.Make("a", &object.transform(), {0, 0, 0});
        auto& b = world.Make("b", &object.transform(), {0, 0, length});
        auto* block = object.AddComponent<Block>();
        block->SetWaypoints({&a.transform(), &b.transform()});
        block->Recalculate();
        list.emplace_back(block);
    }
    template <class Block>
    void AddTimed(float seconds) {
        if (seconds <= 0.0f) return;
        auto* block = world.Make("Timed").AddComponent<Block>();
        block->SetDuration(seconds);
        list.emplace_back(block);
    }
};

TEST(BeltSpeedFormula, OnlyMoverLengthsAreDividedByTheSpeed) {
    struct Row {
        float mover, spawning, waiter, converter, speed, duration;
    };
    const Row rows[] = {
        {6, 0, 0, 0, 2, 3},     // a length over the speed
        {0, 6, 0, 0, 2, 6},     // a spawning block's length counts as seconds
        {0, 0, 2, 1, 4, 3},     // holding blocks count their time whatever the speed
        {6, 2, 2, 1, 1.5f, 9},  // all together: 4 + 2 + 2 + 1
    };
    for (const Row& row : rows) {
        BlockSet set;
        set.AddPath<MoverBlock>(row.mover);
        set.AddPath<SpawningMoverBlock>(row.spawning);
        set.AddTimed<WaiterBlock>(row.waiter);
        set.AddTimed<ConverterBlock>(row.converter);
        EXPECT_FLOAT_EQ(TotalDuration(set.list, row.speed), row.duration)
            << row.mover << "/" << row.spawning << "/" << row.waiter << "/" << row.converter << " at " << row.speed;
    }
}

TEST(BeltSpeedFormula, AWantedDurationGivesTheSpeedThatFitsTheMovement) {
    struct Row {
        float duration;
        std::optional<float> speed;
        float missing;
    };
    // 6 units of movement, 2 s of waiting, and a spawning block and converter that do not count.
    const Row rows[] = {{5, 2.0f, 3}, {8, 1.0f, 6}, {2, std::nullopt, 0}, {1, std::nullopt, -1}};
    for (const Row& row : rows) {
        BlockSet set;
        set.AddPath<MoverBlock>(6);
        set.AddPath<SpawningMoverBlock>(3);
        set.AddTimed<WaiterBlock>(2);
        set.AddTimed<ConverterBlock>(5);
        EXPECT_EQ(SpeedForDuration(set.list, row.duration), row.speed) << "duration " << row.duration;
        EXPECT_FLOAT_EQ(MoveTime(set.list, row.duration), row.missing);
    }
}

TEST(BeltSpeedFormula, ADurationWithNoTimeForMovementIsLoggedAndKeepsTheSpeed) {
    engine::ScopedLogCapture log;
    BlockSet set;
    set.AddPath<MoverBlock>(6);
    set.AddTimed<WaiterBlock>(2);
    auto* belt = set.world.Make("Belt").AddComponent<ConveyorSystem>();
    belt->SetBlocks(set.list);
    belt->SetSpeed(1.25f);
    belt->UpdateSpeed(1.5f);
    EXPECT_FLOAT_EQ(belt->Speed(), 1.25f);
    EXPECT_TRUE(log.Contains("Not enough duration for the conveyor system! Missing -0.5 seconds."));
    belt->UpdateSpeed(5.0f);
    EXPECT_FLOAT_EQ(belt->Speed(), 2.0f);

    belt->SetItemMoverType(DataObjects::ItemMoverType::DurationBased);
    belt->SetDuration(8.0f);
    belt->UpdateDurationSpeed();
    EXPECT_FLOAT_EQ(belt->Speed(), 1.0f) << "duration-based: the speed follows the duration";
    belt->SetItemMoverType(DataObjects::ItemMoverType::TimeBased);
    belt->SetSpeed(3.0f);
    belt->UpdateDurationSpeed();
    EXPECT_FLOAT_EQ(belt->Duration(), 4.0f) << "time-based: the duration follows the speed";
}

class BeltSpeedStat : public BeltFixture {};

// The fixture's "belt_speed" has base 1.5 and tiers of +0.5 and +1.5; the belt has 6 units of
// MoverBlock, a 2 s waiter and a 2-unit spawning block, found by hierarchy order.
TEST_F(BeltSpeedStat, SpeedIsBaseTimesOnePlusBonusAndTheDurationFollowsEveryTier) {
    BeltWorld& world = Start("Speed");
    auto& belt = world.Get<ConveyorSystem>("Belt");
    auto& stats = world.Get<StatManager>("Managers");
    world.Get<GameManager>("Managers").AddMoney(100);
    ASSERT_EQ(belt.Blocks().size(), 3u);
    struct Row {
        int tier;
        float speed;
    };
    const Row rows[] = {{0, 1.5f}, {1, 2.25f}, {2, 4.5f}};
    for (const Row& row : rows) {
        if (row.tier > 0) {
            ASSERT_TRUE(stats.UpgradeStat("belt_speed"));
        }
        EXPECT_FLOAT_EQ(belt.BeltSpeed(), row.speed) << "tier " << row.tier;
        EXPECT_FLOAT_EQ(belt.Duration(), 6.0f / row.speed + 4.0f) << "tier " << row.tier;
    }
}

// Items keep their insertion times: a faster belt moves them on at once, and one whose time on
// the belt now exceeds the shorter duration exits in the next step.
TEST_F(BeltSpeedStat, AFasterBeltMovesItemsOnAtOnce) {
    BeltWorld& world = Start("Speed");
    auto& belt = world.Get<ConveyorSystem>("Belt");
    auto& stats = world.Get<StatManager>("Managers");
    auto& receiver = world.Get<BeltReceiverStub>("Receiver");
    world.Get<GameManager>("Managers").AddMoney(100);
    const double dt = 1.0 / 64;
    world.Frame(dt);
    const float start = belt.BeltTime();
    ASSERT_TRUE(belt.InsertItem(DataObjects::ItemType::Box));
    world.RunFor(3.0, dt);
    ASSERT_TRUE(belt.InsertItem(DataObjects::ItemType::Box));
    world.RunFor(3.0, dt);  // first item: 6 of 8 s
    ASSERT_FLOAT_EQ(belt.BeltTime() - start, 6.0f);

    ASSERT_TRUE(stats.UpgradeStat("belt_speed"));  // 6.67 s: still on the belt
    world.Frame(dt);
    EXPECT_EQ(belt.ItemsOnBelt().size(), 2u);
    ASSERT_TRUE(stats.UpgradeStat("belt_speed"));  // 5.33 s: overdue
    world.Frame(dt);
    EXPECT_EQ(receiver.received.size(), 1u);
    ASSERT_EQ(belt.ItemsOnBelt().size(), 1u);
    EXPECT_FLOAT_EQ(belt.ItemsOnBelt()[0].InsertTime, start + 3.0f);
}

}  // namespace
}  // namespace belttest
