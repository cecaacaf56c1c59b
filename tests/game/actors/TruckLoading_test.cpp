// Trucks fed by transfer triggers: the bed is a pickup bay's visitor, or the target of a chute
// that keeps sending whenever the bed has room, or of flights launched while the truck is away.
// After every frame each item is in exactly one stack or flight or has been carried away, and
// every item that landed in the bed was counted as delivered exactly once.

#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "game/actors/Truck.h"
#include "game/actors/support/TruckWorld.h"
#include "game/economy/GameplayEvents.h"
#include "game/logistics/TransferTrigger.h"
#include "game/logistics/TransportableStorage.h"
#include "game/logistics/support/ItemCensus.h"

namespace trucktest {
namespace {

using Corvanith::GameName::TransferTrigger;
using Corvanith::GameName::Transportable;
using Corvanith::GameName::TransportableStorage;
using Corvanith::GameName::Truck;

class TruckLoading : public TruckFixture {
protected:
    // One frame, then the checks; false (with the failure reported) when an item went astray.
    bool CheckedFrame() {
        World().Frame(TruckWorld::kStep);
        const Truck& truck = World().TheTruck();
        const TransportableStorage& bed = World().Storage("Bed");
        const logisticstest::CensusReport census = logisticstest::TakeCensus(World().Engine());
        const std::string at = "at " + std::to_string(World().Now()) + " s";
        EXPECT_TRUE(census.Ok()) << at << ":\n" << census.Describe();
        EXPECT_EQ(census.Total() + truck.ItemsCarriedAway(), items_) << at;
        EXPECT_EQ(World().delivered, truck.ItemsCarriedAway() + bed.Count()) << at;
        if (truck.IsEmptying() && !wasEmptying_) ++trips_;
        if (!truck.IsEmptying() && wasEmptying_) loadOnReturn_ = std::max(loadOnReturn_, bed.Count());
        wasEmptying_ = truck.IsEmptying();
        return census.Ok() && census.Total() + truck.ItemsCarriedAway() == items_ &&
               World().delivered == truck.ItemsCarriedAway() + bed.Count();
    }
    bool RunChecked(double seconds) {
        for (long i = std::lround(seconds / TruckWorld::kStep); i > 0; --i)
            if (!CheckedFrame()) return false;
        return true;
    }

    int items_ = 0;
    int trips_ = 0;
    int loadOnReturn_ = 0;  // the largest load found in the bed at the end of a trip
    bool wasEmptying_ = false;
};

TEST_F(TruckLoading, PickupBayFillsTheTruckTripAfterTripWithoutLosingAnItem) {
    TruckWorld& world = Start("Truck");
    world.Frame(TruckWorld::kStep);
    world.Fill(world.Storage("Dock"), 10);
    items_ = 10;
    int deliveredBeforeLeaving = 0;  // while the trip runs but before the clear
    auto listener = Corvanith::GameName::GameplayEvents::ItemDeliveredEvent.Connect([&] {
        if (world.TheTruck().IsEmptying() && !world.Storage("Bed").Disabled) ++deliveredBeforeLeaving;
    });
    ASSERT_TRUE(RunChecked(25.0));
    EXPECT_EQ(trips_, 2);
    EXPECT_EQ(world.TheTruck().ItemsCarriedAway(), 8);
    EXPECT_EQ(world.Storage("Bed").Count(), 2);
    EXPECT_EQ(world.Storage("Dock").Count(), 0);
    EXPECT_EQ(world.delivered, 10);
    // The bed reports full while its last item is still in the air; that item lands as the
    // gate closes and is delivered like any other.
    EXPECT_GE(deliveredBeforeLeaving, 1);
}

TEST_F(TruckLoading, ChuteKeepsSendingThroughTripsAndNothingIsLostOrCountedTwice) {
    TruckWorld& world = Start("Feeder");
    world.Frame(TruckWorld::kStep);
    world.Fill(world.Storage("Feed Stack"), 30);
    items_ = 30;
    ASSERT_TRUE(RunChecked(80.0));
    EXPECT_GE(trips_, 6);
    // The chute refills the bed while the truck drives back, so it comes back loaded.
    EXPECT_GT(loadOnReturn_, 0);
    EXPECT_EQ(world.Storage("Feed Stack").Count(), 0);
    EXPECT_EQ(world.delivered, 30);
    EXPECT_EQ(world.TheTruck().ItemsCarriedAway() + world.Storage("Bed").Count(), 30);
}

// Flights launched at the bed while the truck is away: one refused by the full bed (it waits
// over the bed) and one still in the air when the load is cleared. Neither is destroyed: both
// land once the bed is cleared and stay for the next trip.
TEST_F(TruckLoading, FlightsTowardsTheTruckDuringItsTripSurviveTheClear) {
    TruckWorld& world = Start("Feeder");
    world.Frame(TruckWorld::kStep);
    TransportableStorage& bed = world.Storage("Bed");
    TransportableStorage& hook = world.Storage("Crane Hook");
    TransferTrigger& crane = world.Get<TransferTrigger>("Crane");
    world.Fill(hook, 2);
    world.Fill(bed, 4);  // starts the trip
    items_ = 6;
    Transportable* waiting = hook.Items()[0];  // the top crate goes first
    Transportable* late = hook.Items()[1];
    ASSERT_TRUE(RunChecked(2.0));
    crane.AddTransfer(hook.Take());
    ASSERT_TRUE(RunChecked(3.4));  // 5.4 s: the waiting flight hovers over the full bed
    EXPECT_EQ(bed.Count(), 4);
    EXPECT_TRUE(bed.IsIncoming(waiting));
    crane.AddTransfer(hook.Take());
    ASSERT_TRUE(RunChecked(0.1));  // 5.5 s: cleared with the late flight in the air
    EXPECT_EQ(world.TheTruck().ItemsCarriedAway(), 4);
    EXPECT_TRUE(bed.IsIncoming(late));
    ASSERT_TRUE(RunChecked(0.25));
    EXPECT_EQ(bed.Count(), 2);
    const auto stored = bed.Items();
    EXPECT_NE(std::find(stored.begin(), stored.end(), waiting), stored.end());
    EXPECT_NE(std::find(stored.begin(), stored.end(), late), stored.end());
    ASSERT_TRUE(RunChecked(3.0));  // the trip ends; the two stay aboard
    EXPECT_FALSE(world.TheTruck().IsEmptying());
    EXPECT_EQ(bed.Count(), 2);
    EXPECT_EQ(world.delivered, 6);
}

}  // namespace
}  // namespace trucktest
