// Ten minutes of game time of an arm line, a drone route and a truck loop, each fed by its own
// belt: after every physics step every crate is held exactly once, the crates ever made equal
// those still held plus those the truck carried away, and each line has passed on what its feed
// made, less what can be on its way at the end. The tuning is read from the fixture scene.
#include <cmath>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/time/GameTime.h"
#include "game/actors/HelperDrone.h"
#include "game/actors/Robot.h"
#include "game/actors/Truck.h"
#include "game/actors/support/FactoryWorld.h"
#include "game/economy/GameplayEvents.h"
#include "game/logistics/TransportableStorage.h"

namespace factorytest {
namespace {

using Corvanith::GameName::GameplayEvents;
using Corvanith::GameName::TransportableStorage;
using Corvanith::GameName::Truck;

constexpr double kRunSeconds = 600.0;

// The fixture scene's shared tuning values.
nlohmann::json Tuning() {
    std::ifstream file(STACKWORKS_TEST_FIXTURES "/machines/scenes/Factory.json");
    return nlohmann::json::parse(file)["resources"];
}

TEST_F(FactoryFixture, TenMinutesOfArmDroneAndTruckLoseNothingAndPassOnWhatTheFeedsMake) {
    const nlohmann::json tuning = Tuning();
    const double interval = tuning["feed_interval"].get<double>();
    const int bed = tuning["bed_size"].get<int>();
    auto& world = Start("Factory");
    int deliveredEvents = 0;
    auto delivered = GameplayEvents::ItemDeliveredEvent.Connect([&] { ++deliveredEvents; });
    const Truck& truck = world.Get<Truck>("Truck");

    // One physics step per frame, so every step is checked.
    const double step = world.Engine().time().fixedDeltaTime;
    const int steps = static_cast<int>(std::lround(kRunSeconds / step));
    for (int i = 0; i < steps; ++i) {
        world.Frame(step);
        const logisticstest::CensusReport census = world.TakeCensus();
        ASSERT_TRUE(census.Ok()) << "at " << world.Now() << " s:\n" << census.Describe();
        ASSERT_EQ(world.CratesSeen(), census.Total() + truck.ItemsCarriedAway())
            << "at " << world.Now() << " s a crate vanished without being carried away";
    }

    // Each feed makes a crate on its first frame and then one every interval.
    const int madePerLine = static_cast<int>(std::floor((kRunSeconds - step) / interval)) + 1;
    EXPECT_EQ(world.CratesSeen(), 3 * madePerLine);
    // At the end a line may still have a crate on its feed, one in the machine's hands (a full
    // load for the drone and the truck) and one more on its way out.
    const int armSlack = 3, droneSlack = 4 + 2;
    const int armPassed = world.Get<TransportableStorage>("Arm Bin").Count();
    const int dronePassed = world.Get<TransportableStorage>("Drone Shelf").Count();
    EXPECT_GE(armPassed, madePerLine - armSlack);
    EXPECT_LE(armPassed, madePerLine);
    EXPECT_GE(dronePassed, madePerLine - droneSlack);
    EXPECT_LE(dronePassed, madePerLine);

    // The truck: one delivered event per crate that reached its bed, and full trips only.
    EXPECT_EQ(deliveredEvents, truck.ItemsCarriedAway() + truck.LoadCount());
    EXPECT_GE(deliveredEvents, madePerLine - bed - 2);
    EXPECT_EQ(truck.ItemsCarriedAway() % bed, 0) << "the truck leaves only when its bed is full";
    EXPECT_GE(truck.ItemsCarriedAway() / bed, (madePerLine - 2 * bed - 2) / bed) << "trips";
}

}  // namespace
}  // namespace factorytest
