// What a belt does at its end when the next station can take only part of what arrives, or
// nothing: an item that cannot be handed on stays on the belt, which stands still, and leaves
// as soon as there is room. No item object and no count may go astray.

#include <string>

#include <gtest/gtest.h>

#include "game/logistics/ConveyorSystem.h"
#include "game/logistics/MoneyPile.h"
#include "game/logistics/TransportableStorage.h"
#include "game/logistics/support/ItemCensus.h"
#include "game/logistics/support/LogisticsWorld.h"
#include "game/zones/DeliveryZone.h"
#include "game/zones/OffloadArea.h"

namespace logisticstest {
namespace {

using Corvanith::GameName::ConveyorSystem;
using Corvanith::GameName::DeliveryZone;
using Corvanith::GameName::MoneyPile;
using Corvanith::GameName::OffloadArea;
using Corvanith::GameName::Transportable;
using Corvanith::GameName::TransportableStorage;
using DataObjects::ItemType;

// Every belt of the scene takes 2 s (2 units at belt speed 1).
constexpr double kBeltSeconds = 2.0;

class LogisticsHandOn : public LogisticsFixture {
protected:
    ConveyorSystem& Belt(const char* name) { return World().Get<ConveyorSystem>(name); }
    // Puts `count` catalogue boxes on the belt in one go, so they arrive in the same step.
    void Load(ConveyorSystem& belt, int count) {
        for (int i = 0; i < count; ++i) {
            Transportable& item = World().SpawnItem(ItemType::Box);
            item.gameObject().SetName(belt.Name() + " box " + std::to_string(i));
            belt.Insert(&item);
        }
    }
    // Runs that long, checking after every frame that each item has exactly one holder.
    void RunChecked(double seconds) {
        for (double t = 0; t < seconds; t += gametest::GameWorld::kFrame) {
            World().Frame();
            const CensusReport census = TakeCensus(World().Engine());
            ASSERT_TRUE(census.Ok()) << "at " << World().Now() << " s:\n" << census.Describe();
        }
    }
};

TEST_F(LogisticsHandOn, TwoItemsDueTogetherIntoAStackWithOneFreeSlotOneWaitsOnTheBelt) {
    Start("HandOn");
    ConveyorSystem& belt = Belt("Bin Belt");
    TransportableStorage& bin = World().Get<TransportableStorage>("Bin");  // capacity 3
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(bin.Add(&World().SpawnItem(ItemType::Box)));
    Load(belt, 2);

    RunChecked(kBeltSeconds + 0.5);
    EXPECT_EQ(bin.Count(), 3);
    ASSERT_EQ(belt.ItemsOnBelt().size(), 1u) << "the second item must wait for room";
    EXPECT_TRUE(belt.IsStuck());
    const float frozenAt = belt.BeltTime();
    RunChecked(1.0);
    EXPECT_FLOAT_EQ(belt.BeltTime(), frozenAt);

    Transportable* taken = bin.Take();
    ASSERT_NE(taken, nullptr);
    engine::Destroy(&taken->gameObject());  // carried off and used up
    RunChecked(0.1);
    EXPECT_EQ(bin.Count(), 3);
    EXPECT_TRUE(belt.ItemsOnBelt().empty());
}

// The counted twin of the case above: a belt into a drop zone over a counted storage with one
// free place hands on one count, and the second item waits instead of being refused and lost.
TEST_F(LogisticsHandOn, TwoItemsDueTogetherIntoAZoneWithOnePlaceLeftOneWaitsOnTheBelt) {
    Start("HandOn");
    ConveyorSystem& belt = Belt("Shelf Belt");
    OffloadArea& shelf = World().Get<OffloadArea>("Shelf");
    ASSERT_EQ(shelf.MaxCapacity(), 3);
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(shelf.AddItem());
    int exits = 0;
    engine::EventConnection counting = belt.OnItemExit().Connect([&] { ++exits; });
    Load(belt, 2);

    RunChecked(kBeltSeconds + 0.5);
    EXPECT_EQ(shelf.CurrentCapacity(), 3);
    EXPECT_EQ(exits, 1);
    ASSERT_EQ(belt.ItemsOnBelt().size(), 1u);
    EXPECT_TRUE(belt.IsStuck());

    ASSERT_TRUE(shelf.RemoveItem());
    RunChecked(0.1);
    EXPECT_EQ(shelf.CurrentCapacity(), 3);
    EXPECT_EQ(exits, 2);
    EXPECT_TRUE(belt.ItemsOnBelt().empty());
}

// A belt that needs no receiver still has one here, and it refuses the belt's output: the belt
// must stand still rather than run its items into a zone that pays nothing for them.
TEST_F(LogisticsHandOn, AReceiverThatRefusesFreezesABeltThatDoesNotRequireOne) {
    Start("HandOn");
    ConveyorSystem& belt = Belt("Listed Belt");
    DeliveryZone& zone = World().Get<DeliveryZone>("Listed Delivery");
    MoneyPile& pile = World().Get<MoneyPile>("Pile");
    ASSERT_FALSE(zone.CanReceiveItem(ItemType::Box));
    Load(belt, 1);

    RunChecked(kBeltSeconds + 1.0);
    EXPECT_TRUE(belt.IsStuck());
    EXPECT_FLOAT_EQ(belt.BeltTime(), 0.0f);
    ASSERT_EQ(belt.ItemsOnBelt().size(), 1u);
    EXPECT_EQ(pile.MoneyCount(), 0);
}

// An exit asked for by hand that the receiver refuses: the item stays at the end of the belt,
// the refusal is logged once however often it is retried, and the item leaves once there is room.
TEST_F(LogisticsHandOn, AnExitTheReceiverRefusesKeepsTheItemAtTheEnd) {
    Start("HandOn");
    ConveyorSystem& belt = Belt("Shelf Belt");
    OffloadArea& shelf = World().Get<OffloadArea>("Shelf");
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(shelf.AddItem());
    Load(belt, 1);
    Transportable* item = belt.ItemsOnBelt().at(0).Item.Get();

    EXPECT_FALSE(belt.Exit(item));
    EXPECT_FALSE(belt.Exit(item));
    ASSERT_EQ(belt.ItemsOnBelt().size(), 1u) << "a refused item must not leave the belt";
    EXPECT_EQ(LogCount("The next station refused Shelf Belt box 0; it waits at the end of the belt",
                       engine::LogLevel::Warning),
              1u);
    RunChecked(0.1);

    ASSERT_TRUE(shelf.RemoveItem());
    EXPECT_TRUE(belt.Exit(item));
    EXPECT_TRUE(belt.ItemsOnBelt().empty());
    EXPECT_EQ(shelf.CurrentCapacity(), 3);
}

}  // namespace
}  // namespace logisticstest
