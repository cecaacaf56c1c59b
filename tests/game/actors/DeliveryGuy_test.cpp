// The delivery figure: one item-delivered event per item that lands in the bed it watches,
// whichever bed that is, and none for a figure with nothing to watch.

#include <gtest/gtest.h>

#include "game/actors/DeliveryGuy.h"
#include "game/actors/support/TruckWorld.h"
#include "game/logistics/TransportableStorage.h"

namespace trucktest {
namespace {

using Corvanith::GameName::DeliveryGuy;
using Corvanith::GameName::TransportableStorage;

using DeliveryCount = TruckFixture;

TEST_F(DeliveryCount, WatchesTheStorageOnItsOwnObjectWhenNoneIsNamed) {
    TruckWorld& world = Start("Truck");
    world.Frame();
    TransportableStorage& bed = world.Storage("Bed");
    EXPECT_EQ(world.Get<DeliveryGuy>("Bed").TruckStorage(), &bed);
    world.Fill(bed, 3);
    EXPECT_EQ(world.delivered, 3);
    // Taking and refused adds are no deliveries.
    bed.Take();
    world.Fill(bed, 2);  // full again at 4
    EXPECT_FALSE(bed.Add(&world.Crate("late")));
    EXPECT_EQ(world.delivered, 5);
}

TEST_F(DeliveryCount, WatchesTheNamedStorageAndLogsWhenThereIsNone) {
    TruckWorld& world = Start("Lonely");
    world.Frame();
    EXPECT_EQ(LogCount("DeliveryGuy needs a TransportableStorage to watch", engine::LogLevel::Error), 1u);
    EXPECT_EQ(world.Get<DeliveryGuy>("Idle Courier").TruckStorage(), nullptr);
    world.Fill(world.Storage("Spare Bed"), 2);
    EXPECT_EQ(world.delivered, 2);
}

// Enabling the figure again must not count each item twice; while disabled it counts nothing.
TEST_F(DeliveryCount, CountsOncePerItemAcrossDisableAndEnable) {
    TruckWorld& world = Start("Truck");
    world.Frame();
    DeliveryGuy& guy = world.Get<DeliveryGuy>("Bed");
    TransportableStorage& bed = world.Storage("Bed");
    guy.SetEnabled(false);
    world.Fill(bed, 1);
    EXPECT_EQ(world.delivered, 0);
    guy.SetEnabled(true);
    guy.SetEnabled(false);
    guy.SetEnabled(true);
    world.Fill(bed, 1);
    EXPECT_EQ(world.delivered, 1);
}

}  // namespace
}  // namespace trucktest
