// A line that ends in real stations: a generator feeding a belt (grow in, carry, stamp at a
// waiting block, carry) whose receiver is a delivery zone paying into a money pile. What the
// pile holds after a run, and how a zone that refuses the output freezes the whole line.
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/assets/ReadContext.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/math/Vector3.h"
#include "game/belts/support/BeltWorld.h"
#include "game/logistics/ConveyorGenerator.h"
#include "game/logistics/ConveyorSystem.h"
#include "game/logistics/MoneyPile.h"
#include "game/zones/DeliveryZone.h"
#include "game/zones/OffloadArea.h"

namespace belttest {
namespace {

using namespace Corvanith::GameName;
using DataObjects::ItemType;

constexpr double kDt = 1.0 / 64;  // exact in binary, so belt times are exact

// Catalogue value of the belt's output (ProcessedBox); the input Box is worth 10, so a belt
// that reported its input type would be caught by the amounts.
constexpr int kOutputValue = 25;

class BeltDelivery : public BeltFixture {};

// Rewrites the zone's accepted-types list the way scene data sets it, as a designer changing
// the zone while the line runs would.
void SetAcceptedTypes(DeliveryZone& zone, std::vector<int> types) {
    const engine::TypeInfo* info = engine::TypeRegistry::Global().Find("DeliveryZone");
    ASSERT_NE(info, nullptr);
    engine::ReadContext ctx;
    ctx.file = "BeltDelivery_test";
    info->ReadFields(info->componentInstance(&zone), engine::Json{{"acceptedItemTypes", types}}, ctx);
}

struct Pose {
    engine::Vector3 position;
    engine::Vector3 scale;
    bool operator==(const Pose&) const = default;
};

std::vector<Pose> PosesOf(const ConveyorSystem& belt) {
    std::vector<Pose> poses;
    for (const auto& entry : belt.ItemsOnBelt())
        poses.push_back({entry.ItemTransform->position(), entry.ItemTransform->localScale()});
    return poses;
}

// The belt takes 8 s: 1 s growing in, 6 units at speed 1.5 (4 s), 2 s stamping, 1.5 units
// (1 s). The belt updates before the generator in a frame, so the generator sees belt time
// 1/64 > its first tick 0 and inserts; it then sets the next tick to that belt time + 3 and
// inserts on the first frame past it. Insertion k is at t_k = (1 + 193k) / 64 and exits at
// t_k + 8. By belt time T the exits are the k with 1 + 193k <= 64 (T - 8):
//   T = 60: 193k <= 3327, k = 0..17, 18 exits (insertions 1 + 193k <= 3840: 20, 2 still on)
//   T = 20: 193k <= 767,  k = 0..3,   4 exits (insertions: 7, 3 still on)
//   T = 30: 193k <= 1407, k = 0..7,   8 exits (insertions: 10, 2 still on)
// Each exit pays the output's catalogue value into the pile.
TEST_F(BeltDelivery, SixtySecondsPayThePileForEveryExitAtTheOutputValue) {
    BeltWorld& world = Start("Delivery");
    auto& belt = world.Get<ConveyorSystem>("Belt");
    auto& pile = world.Get<MoneyPile>("Pile");
    ASSERT_FLOAT_EQ(belt.Duration(), 8.0f);
    ASSERT_EQ(belt.TargetReceiver(), &world.Get<DeliveryZone>("Delivery"));

    world.RunFor(60.0, kDt);
    ASSERT_FLOAT_EQ(belt.BeltTime(), 60.0f);
    EXPECT_EQ(pile.MoneyCount(), 18 * kOutputValue);  // 450
    ASSERT_EQ(belt.ItemsOnBelt().size(), 2u);
    EXPECT_FLOAT_EQ(belt.ItemsOnBelt()[0].InsertTime, (1.0f + 193.0f * 18) / 64);
}

// Refusing the output (the list no longer names ProcessedBox) freezes the belt: its time, its
// items and, since the generator runs on belt time, production. Accepting again resumes as if
// the frozen stretch had not happened: at belt time 30 the line stands where an uninterrupted
// one does (see the timing above).
TEST_F(BeltDelivery, AZoneRefusingTheOutputFreezesBeltAndGeneratorUntilItAcceptsAgain) {
    BeltWorld& world = Start("Delivery");
    auto& belt = world.Get<ConveyorSystem>("Belt");
    auto& generator = world.Get<ConveyorGenerator>("Generator");
    auto& zone = world.Get<DeliveryZone>("Delivery");
    auto& pile = world.Get<MoneyPile>("Pile");

    world.RunFor(20.0, kDt);
    ASSERT_FLOAT_EQ(belt.BeltTime(), 20.0f);
    ASSERT_EQ(pile.MoneyCount(), 4 * kOutputValue);
    ASSERT_EQ(belt.ItemsOnBelt().size(), 3u);

    SetAcceptedTypes(zone, {static_cast<int>(ItemType::Box)});
    ASSERT_FALSE(zone.CanReceiveItem(ItemType::ProcessedBox));
    ASSERT_TRUE(belt.IsStuck());
    const std::vector<Pose> before = PosesOf(belt);
    const float nextTick = generator.NextTick();

    world.RunFor(10.0, kDt);  // three productions' worth of game time
    EXPECT_FLOAT_EQ(belt.BeltTime(), 20.0f);
    EXPECT_EQ(belt.ItemsOnBelt().size(), 3u) << "the generator produced on a frozen belt";
    EXPECT_EQ(PosesOf(belt), before) << "items moved on a frozen belt";
    EXPECT_FLOAT_EQ(generator.NextTick(), nextTick);
    EXPECT_EQ(pile.MoneyCount(), 4 * kOutputValue);

    SetAcceptedTypes(zone, {static_cast<int>(ItemType::ProcessedBox)});
    world.RunFor(10.0, kDt);
    EXPECT_FLOAT_EQ(belt.BeltTime(), 30.0f);
    EXPECT_EQ(pile.MoneyCount(), 8 * kOutputValue);
    EXPECT_EQ(belt.ItemsOnBelt().size(), 2u);
}

// A gated zone takes deliveries only while its offload area holds something, so with the gate
// empty a belt into it must stand still rather than hand it items it will refuse.
TEST_F(BeltDelivery, AnEmptyGateFreezesTheBeltUntilTheGateHoldsAnItem) {
    BeltWorld& world = Start("Delivery");
    auto& belt = world.Get<ConveyorSystem>("Belt");
    auto& zone = world.Get<DeliveryZone>("Gated Delivery");
    auto& gate = world.Get<OffloadArea>("Gate");
    auto& pile = world.Get<MoneyPile>("Pile");
    belt.SetTargetReceiver(&zone);
    ASSERT_EQ(gate.CurrentCapacity(), 0);
    int exits = 0;
    engine::EventConnection counting = belt.OnItemExit().Connect([&] { ++exits; });

    world.RunFor(20.0, kDt);
    EXPECT_FLOAT_EQ(belt.BeltTime(), 0.0f) << "the belt ran into a zone that refuses what it carries";
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(belt.ItemsOnBelt().empty());

    gate.AddItem();
    world.RunFor(20.0, kDt);
    EXPECT_FLOAT_EQ(belt.BeltTime(), 20.0f);
    EXPECT_EQ(pile.MoneyCount(), 4 * kOutputValue);
    EXPECT_EQ(gate.CurrentCapacity(), 1) << "deliveries do not use up the gate";
}

}  // namespace
}  // namespace belttest
