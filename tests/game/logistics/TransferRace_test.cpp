// Flights that cannot land where they were sent: two triggers racing into one storage, a
// capacity that drops under a flight, a target that disappears. No item may be lost: after every
// frame each item is in exactly one stack or one flight.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/loop/Engine.h"
#include "game/logistics/MoneyPile.h"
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

class LogisticsRace : public LogisticsFixture {
protected:
    TransportableStorage& Storage(const char* name) { return World().Get<TransportableStorage>(name); }
    TransferTrigger& Trigger(const char* name) { return World().Get<TransferTrigger>(name); }
    void Fill(TransportableStorage& s, int count) {
        for (int i = 0; i < count; ++i) {
            Transportable& item = World().SpawnItem(ItemType::Box);
            item.gameObject().SetName(s.Name() + " crate " + std::to_string(i));
            ASSERT_TRUE(s.Add(&item));
        }
    }
    // One frame, then the census; false (with the failure reported) when an item went astray.
    bool CheckedFrame() {
        World().Frame();
        const CensusReport census = TakeCensus(World().Engine());
        EXPECT_TRUE(census.Ok()) << "at " << World().Now() << " s:\n" << census.Describe();
        EXPECT_EQ(census.Total(), expectedItems_) << "at " << World().Now() << " s";
        return census.Ok() && census.Total() == expectedItems_;
    }
    int expectedItems_ = 0;
};

TEST_F(LogisticsRace, TwoTriggersFillingOneStorageLoseNothingAndNeverOverfill) {
    Start("Race");
    TransportableStorage& bin = Storage("Bin");  // capacity 5
    Fill(Storage("Visitor A"), 20);
    Fill(Storage("Visitor B"), 20);
    expectedItems_ = 40;
    int landings = 0, emptied = 0;
    for (const char* name : {"Drop A", "Drop B"})
        Trigger(name).OnItemTransferred.Add([&](Transportable*) { ++landings; });
    // A worker keeps emptying the bin into a visitor so the race goes on for the whole run.
    for (int frame = 0; frame < 600; ++frame) {
        ASSERT_TRUE(CheckedFrame());
        ASSERT_LE(bin.Count(), 5);
        if (frame % 9 == 0 && bin.Count() > 0) {
            TransportableStorage& back = Storage(frame % 2 ? "Visitor A" : "Visitor B");
            ASSERT_TRUE(back.Add(bin.Take()));
            ++emptied;
        }
    }
    EXPECT_GT(emptied, 30);  // the bin was refilled many times, by both triggers
    // The bin only ever receives landings, and only the worker takes from it.
    EXPECT_EQ(landings, emptied + bin.Count());
}

TEST_F(LogisticsRace, FlightRefusedOnLandingFliesBackToWhereItCameFrom) {
    Start("Transfer");
    World().Frame();
    TransportableStorage& bin = Storage("Bin");
    TransportableStorage& visitor = Storage("Visitor");
    Fill(bin, 1);
    Fill(visitor, 3);
    expectedItems_ = 4;
    Transportable* flyer = visitor.PeekNext();
    int transferred = 0;
    Trigger("Drop").OnItemTransferred.Add([&](Transportable*) { ++transferred; });
    ASSERT_TRUE(Trigger("Drop").TryTransfer(&visitor));
    bin._maxCapacity = 1;  // the bin shrinks under the flight
    for (int frame = 0; frame < 30; ++frame) ASSERT_TRUE(CheckedFrame());
    EXPECT_EQ(bin.Count(), 1);
    EXPECT_EQ(visitor.Count(), 3);
    EXPECT_EQ(visitor.PeekNext(), flyer);
    EXPECT_FALSE(bin.IsIncoming(flyer));
    EXPECT_EQ(transferred, 0);  // going home is not a transfer: nothing was sold
    EXPECT_EQ(World().Get<MoneyPile>("Money Pile").MoneyCount(), 0);
    EXPECT_TRUE(Trigger("Drop").Transfers().empty());
}

TEST_F(LogisticsRace, RefusedFlightWithAFullHomeWaitsOverTheTargetUntilThereIsRoom) {
    Start("Transfer");
    World().Frame();
    TransportableStorage& bin = Storage("Bin");
    TransportableStorage& visitor = Storage("Visitor");
    Fill(bin, 2);
    Fill(visitor, 3);
    expectedItems_ = 5;
    Transportable* flyer = visitor.PeekNext();
    ASSERT_TRUE(Trigger("Drop").TryTransfer(&visitor));
    bin._maxCapacity = 2;
    visitor._maxCapacity = 2;  // home is full too
    for (int frame = 0; frame < 30; ++frame) ASSERT_TRUE(CheckedFrame());
    ASSERT_EQ(Trigger("Drop").Transfers().size(), 1u);
    EXPECT_TRUE(Trigger("Drop").Transfers().front().Waiting);
    EXPECT_TRUE(bin.IsIncoming(flyer));  // it keeps its claim on the target
    EXPECT_EQ(flyer->transform().position(), bin.transform().position());
    EXPECT_FALSE(Trigger("Second Drop").TryTransfer(&visitor));

    bin._maxCapacity = 4;
    ASSERT_TRUE(CheckedFrame());
    EXPECT_EQ(bin.Count(), 3);
    EXPECT_EQ(bin.PeekNext(), flyer);
    EXPECT_EQ(World().Get<MoneyPile>("Money Pile").MoneyCount(), 10);  // it did arrive: sold
    EXPECT_TRUE(Trigger("Drop").Transfers().empty());
}

TEST_F(LogisticsRace, FlightWhoseTargetIsDestroyedGoesHome) {
    Start("Transfer");
    World().Frame();
    TransportableStorage& visitor = Storage("Visitor");
    Fill(visitor, 2);
    expectedItems_ = 2;
    ASSERT_TRUE(Trigger("Drop").TryTransfer(&visitor));
    World().Frame();
    engine::DestroyImmediate(&World().Object("Bin"));
    for (int frame = 0; frame < 30; ++frame) ASSERT_TRUE(CheckedFrame());
    EXPECT_EQ(visitor.Count(), 2);
}

}  // namespace
}  // namespace logisticstest
