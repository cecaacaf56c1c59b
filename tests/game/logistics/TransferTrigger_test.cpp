// Transfer triggers: the rhythm and length of flights, when a destination counts as full, which
// way a trigger moves, the flight's arc, and the sales that landing flights make.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/LogLevel.h"
#include "game/economy/GameplayEvents.h"
#include "game/logistics/MoneyPile.h"
#include "game/logistics/SalesTrigger.h"
#include "game/logistics/TransferTrigger.h"
#include "game/logistics/TransportableStorage.h"
#include "game/logistics/support/ItemCensus.h"
#include "game/logistics/support/LogisticsWorld.h"

namespace logisticstest {
namespace {

using Corvanith::GameName::MoneyPile;
using Corvanith::GameName::TransferTrigger;
using Corvanith::GameName::Transportable;
using Corvanith::GameName::TransportableStorage;
using DataObjects::ItemType;

// Sends items between the storages of the "Transfer" scene and checks what the triggers decide,
// when flights land and what a landing earns. A test stacks items with Fill, launches flights by
// calling TryTransfer or by moving the visitor into a pickup, then steps the world and reads
// counts, positions and events. An item leaves its source at launch and joins the destination at
// landing, so a check made in between finds it in neither stack. Fill puts the newest item on top
// and the top leaves first, so items fly in the reverse of the order they were filled in.
class LogisticsTransfer : public LogisticsFixture {
protected:
    void SetUp() override {
        Start("Transfer");
        World().Frame();
    }
    TransportableStorage& Storage(const char* name) { return World().Get<TransportableStorage>(name); }
    TransferTrigger& Trigger(const char* name) { return World().Get<TransferTrigger>(name); }
    // Uses EXPECT and not ASSERT, because GoogleTest's ASSERT macros need a function that returns
    // void.
    Transportable* Fill(TransportableStorage& s, ItemType type, const std::string& name) {
        Transportable* item = &World().SpawnItem(type);
        item->gameObject().SetName(name);
        EXPECT_TRUE(s.Add(item));
        return item;
    }
    void Fill(TransportableStorage& s, int count) {
        for (int i = 0; i < count; ++i) Fill(s, ItemType::Box, s.Name() + " crate " + std::to_string(i));
    }
};

TEST_F(LogisticsTransfer, VisitorInAPickupGetsOneItemPerIntervalEachLandingAfterTheFlight) {
    TransportableStorage& pallet = Storage("Pallet");
    TransportableStorage& visitor = Storage("Visitor");
    Fill(pallet, 10);
    std::vector<float> launched, landed;
    // A launch is the moment the pallet gives an item up, a landing the moment the visitor stores
    // it. Flights last equally long, so the i-th landing belongs to the i-th launch.
    pallet.OnItemTaken.Add([&](Transportable*) { launched.push_back(World().Now()); });
    visitor.OnItemAdded.Add([&](Transportable*) { landed.push_back(World().Now()); });
    visitor.transform().SetPosition({0, 0, 0});
    std::size_t mostInTheAir = 0;
    for (int frame = 0; frame < 90; ++frame) {  // 1.5 s
        World().Frame();
        mostInTheAir = std::max(mostInTheAir, Trigger("Pickup").Transfers().size());
        ASSERT_TRUE(TakeCensus(World().Engine()).Ok()) << TakeCensus(World().Engine()).Describe();
    }
    ASSERT_EQ(launched.size(), 10u);
    ASSERT_EQ(landed.size(), 10u);
    for (std::size_t i = 1; i < launched.size(); ++i) EXPECT_GE(launched[i] - launched[i - 1], 0.1f - 1e-4f);
    // At 60 frames a second 0.1 s is six frames. The average gap may slip to seven frames (0.117
    // s) but not to eight (0.133 s). Ten launches have nine gaps, 1.08 s at most, which leaves the
    // last flight time to land within the run.
    EXPECT_LE(launched.back() - launched.front(), 9 * 0.12f + 1e-4f);  // no slower than every 0.12 s
    for (std::size_t i = 0; i < landed.size(); ++i) {
        // A flight lands in the first frame past its duration, so with 0.2 s it takes more than
        // 0.2 s and at most about 0.217 s.
        EXPECT_GT(landed[i] - launched[i], TransferTrigger::TransferDuration);
        EXPECT_LE(landed[i] - launched[i], TransferTrigger::TransferDuration + 1.0f / 60 + 1e-4f);
    }
    // A flight outlasts one interval, so two overlap, but the first has landed before a third
    // shows up beside them.
    EXPECT_EQ(mostInTheAir, 2u);
    EXPECT_EQ(visitor.Count(), 10);
}

TEST_F(LogisticsTransfer, DestinationFullCountsStoredItemsAndThisTriggersFlights) {
    struct Case {
        int stored, flights;
        bool full;
    };
    // Full means stored plus flying reaches the capacity of 4: 2 + 2 is full, 2 + 1 leaves one
    // slot. No frame runs between the launches, so the flights are still in the air when they are
    // counted.
    const Case cases[] = {{2, 2, true}, {2, 1, false}, {3, 1, true}, {0, 3, false}, {4, 0, true}};
    for (const Case& c : cases) {
        Start("Transfer");
        World().Frame();
        TransportableStorage& bin = Storage("Bin");  // capacity 4
        TransportableStorage& visitor = Storage("Visitor");
        Fill(bin, c.stored);
        // Five items outlast the three launches of the longest case, so a refused transfer below
        // can't come from an empty visitor.
        Fill(visitor, 5);
        for (int i = 0; i < c.flights; ++i) ASSERT_TRUE(Trigger("Drop").TryTransfer(&visitor));
        EXPECT_EQ(Trigger("Drop").DestinationFull(&bin), c.full) << c.stored << " stored, " << c.flights << " flying";
        EXPECT_EQ(Trigger("Drop").TryTransfer(&visitor), !c.full);
    }
}

// Disabled lifts the limit for the storage's own IsFull, but the trigger still compares 4 stored
// with a capacity of 4. A capacity of -1 means no limit.
TEST_F(LogisticsTransfer, DestinationFullIgnoresDisabledAndUnlimited) {
    TransportableStorage& bin = Storage("Bin");
    Fill(bin, 4);
    bin.Disabled = true;
    EXPECT_TRUE(Trigger("Drop").DestinationFull(&bin));
    EXPECT_FALSE(Trigger("Drop").DestinationFull(&Storage("Visitor")));  // capacity 20, empty
    // Has to come before the fill, since a capacity of 20 would refuse the 21st item.
    Storage("Visitor")._maxCapacity = -1;
    Fill(Storage("Visitor"), 30);
    EXPECT_FALSE(Trigger("Drop").DestinationFull(&Storage("Visitor")));
}

// The second trigger has no flight of its own. It learns of the first one's through the
// announcement held by the bin, so 3 stored and 1 announced fill the 4 slots. The refused attempt
// takes nothing: the visitor drops from 3 to 2 for the first flight alone.
TEST_F(LogisticsTransfer, FlightsAnnouncedByAnotherTriggerCountTowardsFull) {
    TransportableStorage& bin = Storage("Bin");
    TransportableStorage& visitor = Storage("Visitor");
    Fill(bin, 3);
    Fill(visitor, 3);
    ASSERT_TRUE(Trigger("Drop").TryTransfer(&visitor));
    EXPECT_TRUE(Trigger("Second Drop").DestinationFull(&bin));
    EXPECT_FALSE(Trigger("Second Drop").TryTransfer(&visitor));
    EXPECT_EQ(visitor.Count(), 2);
}

// The event comes at launch, as no frame runs here. The first flight makes 2 + 1 = 3 and stays
// silent; the second makes 4 and raises true.
TEST_F(LogisticsTransfer, FillingFlightRaisesDestinationCapacityMax) {
    TransportableStorage& bin = Storage("Bin");
    Fill(bin, 2);
    Fill(Storage("Visitor"), 3);
    std::vector<bool> raised;
    Trigger("Drop").OnDestinationCapacityMax.Add([&](bool full) { raised.push_back(full); });
    Trigger("Drop").TryTransfer(&Storage("Visitor"));
    EXPECT_TRUE(raised.empty());
    Trigger("Drop").TryTransfer(&Storage("Visitor"));
    EXPECT_EQ(raised, std::vector<bool>{true});
}

// The trigger judges the top item and does not search below it for a sellable one. Once the top is
// taken by hand, the box under it may fly.
TEST_F(LogisticsTransfer, OnlySellableStopsAtANonSellableTop) {
    TransportableStorage& visitor = Storage("Visitor");
    Fill(visitor, ItemType::Box, "sellable below");
    Fill(visitor, ItemType::Product1, "unsellable top");
    EXPECT_FALSE(Trigger("Sellable Only").TryTransfer(&visitor));
    EXPECT_EQ(visitor.Count(), 2);
    visitor.Take();
    EXPECT_TRUE(Trigger("Sellable Only").TryTransfer(&visitor));
}

// With both ends bound, the source feeds the visitor and the bin gets nothing. The 0.25 s run is
// longer than one 0.2 s flight.
TEST_F(LogisticsTransfer, BoundBothWaysMovesFromTheSourceIntoTheVisitor) {
    Fill(Storage("Pallet"), 2);
    Fill(Storage("Visitor"), 2);
    ASSERT_TRUE(Trigger("Both").TryTransfer(&Storage("Visitor")));
    World().RunFor(0.25);
    EXPECT_EQ(Storage("Pallet").Count(), 1);
    EXPECT_EQ(Storage("Visitor").Count(), 3);
    EXPECT_EQ(Storage("Bin").Count(), 0);
}

TEST_F(LogisticsTransfer, UnboundTriggerLogsAndMovesNothing) {
    Fill(Storage("Visitor"), 1);
    EXPECT_FALSE(Trigger("Unbound").TryTransfer(&Storage("Visitor")));
    EXPECT_TRUE(log_.Contains("Assign at least a From or a To storage to Unbound!", engine::LogLevel::Error));
    EXPECT_EQ(Storage("Visitor").Count(), 1);
    // The pallet was never filled in this test. The error count below stays at 1, which proves
    // this refusal silent.
    EXPECT_FALSE(Trigger("Drop").TryTransfer(&Storage("Pallet")));  // an empty source: no flight, no message
    EXPECT_EQ(log_.Count(engine::LogLevel::Error), 1u);
}

TEST_F(LogisticsTransfer, FlightArcsOverTheTargetAndFollowsItWhenItMoves) {
    TransportableStorage& bin = Storage("Bin");
    TransportableStorage& visitor = Storage("Visitor");
    Transportable* item = Fill(visitor, ItemType::Box, "flyer");
    ASSERT_TRUE(Trigger("Drop").TryTransfer(&visitor));
    const engine::Vector3 start = Trigger("Drop").Transfers().front().StartPosition;
    EXPECT_EQ(start, visitor.transform().position());  // detached where it lay
    World().Frame(0.1);                                // half way
    const engine::Vector3 target = bin.transform().position();
    // The path is a quadratic Bezier curve whose control point lies 2 units above the target. At t
    // = 0.5 the weights are 0.25, 0.5 and 0.25, so the item is 1 unit above the same blend without
    // the lift.
    const engine::Vector3 mid = start * 0.25f + (target + engine::Vector3{0, 2, 0}) * 0.5f + target * 0.25f;
    EXPECT_NEAR(item->transform().position().x, mid.x, 1e-4f);
    EXPECT_NEAR(item->transform().position().y, mid.y, 1e-4f);
    EXPECT_NEAR(item->transform().position().z, mid.z, 1e-4f);
    EXPECT_EQ(item->transform().parent(), nullptr);

    bin.transform().SetPosition({0, 0, 30});  // the target walks away
    // Brings the flight to 0.199 s, just short of its 0.2 s. The next step passes the end, and the
    // item must land in slot 0 at the bin's new place.
    World().Frame(0.099);
    EXPECT_EQ(item->transform().parent(), nullptr);
    World().Frame(0.01);
    EXPECT_EQ(item->transform().parent(), &bin.transform());
    EXPECT_EQ(item->transform().position(), (engine::Vector3{0, 0, 30}) + bin.GetPosition(0));
}

TEST_F(LogisticsTransfer, LandedSellablesRaiseThePileByTheirValues) {
    TransportableStorage& visitor = Storage("Visitor");
    Fill(visitor, ItemType::Product1, "unsellable");  // value 40, not for sale
    Fill(visitor, ItemType::ProcessedBox, "worth 25");
    Fill(visitor, ItemType::Box, "worth 10");
    std::vector<int> sold;
    // Declared after the list its handler refers to, so it is destroyed before that list.
    engine::EventConnection soldConnection =
        Corvanith::GameName::GameplayEvents::ItemSoldEvent.Connect([&](int value) { sold.push_back(value); });
    // Launches are 0.1 s apart and flights last 0.2 s, so they overlap. The top leaves first: 10,
    // then 25, then the item that is not for sale, which gives a pile of 35.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Trigger("Drop").TryTransfer(&visitor));
        World().RunFor(0.1);
    }
    World().RunFor(0.3);
    EXPECT_EQ(Storage("Bin").Count(), 3);  // sold items stay where they landed
    EXPECT_EQ(World().Get<MoneyPile>("Money Pile").MoneyCount(), 35);
    EXPECT_EQ(sold, (std::vector<int>{10, 25}));  // the unsellable one is no sale
    for (const char* name : {"worth 10", "worth 25", "unsellable"})
        EXPECT_TRUE(log_.Contains(std::string("Selling item ") + name)) << name;
    // The selling message is expected for all three landings, sale or not. The item that is not
    // for sale must be named in that one message and nowhere else.
    std::size_t mentions = 0;
    for (const auto& record : log_.Records()) mentions += record.message.find("unsellable") != std::string::npos;
    EXPECT_EQ(mentions, 1u);
}

// Selling is a separate component on the trigger's object: with it off, the item still flies and
// lands, but the pile stays at 0.
TEST_F(LogisticsTransfer, DisabledSalesTriggerSellsNothing) {
    World().Object("Drop").GetComponent<Corvanith::GameName::SalesTrigger>()->SetEnabled(false);
    Fill(Storage("Visitor"), ItemType::Box, "worth 10");
    Trigger("Drop").TryTransfer(&Storage("Visitor"));
    World().RunFor(0.3);
    EXPECT_EQ(Storage("Bin").Count(), 1);
    EXPECT_EQ(World().Get<MoneyPile>("Money Pile").MoneyCount(), 0);
}

}  // namespace
}  // namespace logisticstest
