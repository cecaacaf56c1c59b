// Helper drones: when they decide (the slow tick), how they fly (legs, timing, heights), the
// round between the loading and the unloading trigger with every item accounted for, the
// loads that never let them leave, and routes with missing pieces.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/LogLevel.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "game/actors/HelperDrone.h"
#include "game/actors/support/DroneWorld.h"
#include "game/logistics/TransportableStorage.h"
#include "game/logistics/support/ItemCensus.h"

namespace dronetest {
namespace {

using Corvanith::GameName::HelperDrone;
using Corvanith::GameName::TransportableStorage;

// Flies helper drones through test scenes and compares the states, times, positions and loads
// recorded by Run with those worked out here. A drone decides on a tick once a second, a flight
// plays out frame by frame, and the triggers at each end move items in and out of its load. To
// tell these apart, tests fill the load by hand, disable the drone or call Load and Unload
// directly. Censuses check that no crate is lost or held twice.
constexpr engine::Vector3 kLoader{0, 0, 0};
constexpr engine::Vector3 kUnloader{6, 0, 8};

void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

std::vector<State> States(const std::vector<StateChange>& changes) {
    std::vector<State> out;
    for (const StateChange& c : changes) out.push_back(c.state);
    return out;
}

class DroneRoute : public DroneFixture {
protected:
    void SetUp() override { Start("Route"); }
    // Looked up on each call because a test may Start the scene again, which would leave a stored
    // reference behind with the old one.
    HelperDrone& Drone() { return World().Drone(); }
    TransportableStorage& Load() { return World().Storage("Load"); }
};

TEST_F(DroneRoute, FullBetweenTicksStartsDeliveryAtTheNextTickAndFliesAtTheOneAfter) {
    // A zero-length first frame puts the first tick at game time 0, so ticks fall on whole seconds.
    World().Frame(0.0);
    std::vector<StateChange> changes;
    // Stops at 10.3, between the ticks at 10 and 11, so the load is filled while no decision is
    // due.
    World().Run(
        Drone(), 10.3, changes, [] {}, 0.1);
    ASSERT_NEAR(World().Now(), 10.3f, 1e-4f);
    ASSERT_EQ(Drone().HelperState(), State::WaitingPickup) << Describe(changes);
    for (int i = 0; i < 4; ++i) Drone().Load(&World().Crate());
    ASSERT_TRUE(Drone().IsFull());
    changes.clear();
    World().Run(
        Drone(), 1.8, changes, [] {}, 0.1);
    // Run records the state it starts in first, hence WaitingPickup with no change. The tick at 11
    // sees the full load and sets StartDelivery; the one at 12 starts the flight, and the run ends
    // at 10.3 + 1.8 = 12.1.
    ASSERT_EQ(States(changes), (std::vector<State>{State::WaitingPickup, State::StartDelivery, State::Delivering}))
        << Describe(changes);
    EXPECT_NEAR(changes[1].time, 11.0f, 1e-4f);
    EXPECT_NEAR(changes[2].time, 12.0f, 1e-4f);
    EXPECT_EQ(Drone().CurrentTarget(), &World().Get<Corvanith::GameName::TransferTrigger>("Unloader"));
}

TEST_F(DroneRoute, DeliversFullLoadsAndReturnsEmptyWithEveryItemArrivingOnce) {
    TransportableStorage& pallet = World().Storage("Pallet");
    TransportableStorage& shelf = World().Storage("Shelf");
    // 10 crates at 4 per load make two full trips, 8 delivered, and leave 2 on the drone.
    ASSERT_TRUE(World().Fill(pallet, 10));
    std::vector<StateChange> changes;
    World().Run(Drone(), 40.0, changes, [&] {
        const logisticstest::CensusReport census = logisticstest::TakeCensus(World().Engine());
        ASSERT_TRUE(census.Ok()) << census.Describe();
        ASSERT_EQ(census.Total(), 10);
    });
    const std::vector<State> round{State::WaitingPickup,   State::StartDelivery, State::Delivering,
                                   State::WaitingDelivery, State::StartReturn,   State::Returning};
    // Start-up sends the drone to the loader, which gives the single Returning in front. Two
    // rounds of six states and the last wait follow: 1 + 12 + 1 = 14 entries.
    std::vector<State> expected{State::Returning};
    for (int trip = 0; trip < 2; ++trip) expected.insert(expected.end(), round.begin(), round.end());
    expected.push_back(State::WaitingPickup);
    ASSERT_EQ(States(changes), expected) << Describe(changes);
    // The first Returning is the start-up flight, with no unloading before it, so the empty-load
    // check skips it by comparing addresses within the vector.
    for (const StateChange& c : changes) {
        const std::string at = Describe({c});
        if (c.state == State::Delivering) {
            EXPECT_EQ(c.count, 4) << "left before it was full: " << at;
        } else if (c.state == State::Returning && &c != &changes.front()) {
            EXPECT_EQ(c.count, 0) << "left before it was empty: " << at;
        } else if (c.state == State::WaitingPickup) {
            ExpectNear(c.position, kLoader, 1e-3f, at);
        } else if (c.state == State::WaitingDelivery) {
            ExpectNear(c.position, kUnloader, 1e-3f, at);
        }
    }
    // The two leftovers never fill the load, so the drone keeps waiting with them.
    EXPECT_EQ(shelf.Count(), 8);
    EXPECT_EQ(Load().Count(), 2);
    EXPECT_EQ(pallet.Count(), 0);
}

TEST_F(DroneRoute, WaitsAtADestinationThatCannotTakeTheLoad) {
    // Capacity 0 takes nothing, while -1 means unlimited. Only an emptied load sends the drone
    // back, so it stays at the unloader for the rest of the run.
    World().Storage("Shelf")._maxCapacity = 0;
    ASSERT_TRUE(World().Fill(World().Storage("Pallet"), 4));
    std::vector<StateChange> changes;
    World().Run(Drone(), 30.0, changes, [] {});
    EXPECT_EQ(Drone().HelperState(), State::WaitingDelivery) << Describe(changes);
    EXPECT_EQ(Load().Count(), 4);
    ExpectNear(Drone().transform().position(), kUnloader, 1e-3f, "parked at the unloader");
    EXPECT_TRUE(logisticstest::TakeCensus(World().Engine()).Ok());
}

TEST_F(DroneRoute, ALoadThatNeverReportsFullNeverLeaves) {
    struct Case {
        const char* name;
        int capacity;
        bool disabled;
        int expectedLoad;  // what the loading trigger puts in before it stops
    };
    // Unlimited: the trigger puts in all 10 and there is no limit to reach. Disabled: the limit
    // still stops loading at 4, but the load doesn't count as full, so no tick starts a delivery.
    const Case cases[] = {{"unlimited", -1, false, 10}, {"disabled", 4, true, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start("Route");
        Load()._maxCapacity = c.capacity;
        Load().Disabled = c.disabled;
        ASSERT_TRUE(World().Fill(World().Storage("Pallet"), 10));
        std::vector<StateChange> changes;
        World().Run(Drone(), 20.0, changes, [] {});
        EXPECT_EQ(States(changes), (std::vector<State>{State::Returning, State::WaitingPickup})) << Describe(changes);
        EXPECT_EQ(Load().Count(), c.expectedLoad);
        ExpectNear(Drone().transform().position(), kLoader, 1e-3f, "still at the loader");
    }
}

TEST_F(DroneRoute, ADisabledDroneFinishesItsFlightButTakesNoMoreDecisions) {
    ASSERT_TRUE(World().Fill(World().Storage("Pallet"), 4));
    // The start-up frame sets off the flight to the loader, so the drone is already on its way
    // when it is disabled. Landing sets WaitingPickup without a tick, and the trigger still loads
    // it.
    World().Frame();
    ASSERT_EQ(Drone().HelperState(), State::Returning);
    Drone().SetEnabled(false);
    std::vector<StateChange> changes;
    World().Run(Drone(), 10.0, changes, [] {});
    EXPECT_EQ(Drone().HelperState(), State::WaitingPickup) << Describe(changes);
    ExpectNear(Drone().transform().position(), kLoader, 1e-3f, "landed at the loader");
    EXPECT_EQ(Load().Count(), 4);  // full, but no tick sends it off
}

TEST_F(DroneRoute, UnloadMovesTheTopItemWhileThereIsRoomAndSignalsTheReturnWhenEmpty) {
    World().Frame();
    TransportableStorage& shelf = World().Storage("Shelf");
    Corvanith::GameName::Transportable& first = World().Crate();
    Corvanith::GameName::Transportable& second = World().Crate();
    Drone().Load(&first);
    Drone().Load(&second);
    ASSERT_EQ(Drone().GetCount(), 2);

    // No frame runs from here on, so neither a tick nor a trigger moves items or changes the state
    // between the calls.
    shelf._maxCapacity = 0;
    Drone().Unload(&shelf);
    EXPECT_EQ(Drone().GetCount(), 2) << "a full target takes nothing";

    shelf._maxCapacity = 20;
    Drone().Unload(&shelf);
    ASSERT_EQ(shelf.Count(), 1);
    EXPECT_EQ(shelf.PeekNext(), &second);
    Drone().Unload(&shelf);
    EXPECT_EQ(shelf.Count(), 2);
    EXPECT_NE(Drone().HelperState(), State::StartReturn);
    // The return is signalled by the call that finds the load already empty, not by the one that
    // takes the last item out: two items need three calls.
    Drone().Unload(&shelf);
    EXPECT_EQ(Drone().HelperState(), State::StartReturn);
    EXPECT_TRUE(logisticstest::TakeCensus(World().Engine()).Ok());
}

TEST_F(DroneRoute, LoadTakesItemsOnlyWhileThereIsRoom) {
    World().Frame();
    for (int i = 0; i < 4; ++i) Drone().Load(&World().Crate());
    EXPECT_TRUE(Drone().IsFull());
    EXPECT_EQ(Drone().GetCapacity(), 4);
    Corvanith::GameName::Transportable& extra = World().Crate();
    Drone().Load(&extra);
    EXPECT_EQ(Drone().GetCount(), 4);
    EXPECT_EQ(extra.transform().parent(), nullptr) << "a refused item stays with its caller";
}

// The flight from the start-up position to the high pad at (6, 8, 0), speed 3: rise to 2.5 in
// 0.5 s, hover 0.2 s, cross x and z together in distance / speed, hover 0.2 s, land at 0 in 0.5 s.
class DroneFlight : public DroneFixture {};

// Slow at both ends and fastest in the middle: t = 0, 0.25, 0.5 and 1 give 0, about 0.146, 0.5 and
// 1.
float InOutSine(float t) { return -(std::cos(engine::Mathf::PI * t) - 1.0f) / 2.0f; }

// Gives the expected place s seconds into a flight. Each leg is a share clamped to 0..1, so it
// holds its start before its time and its end after it. With duration 2, crossing runs from 0.7 to
// 2.7 and landing from 2.9 to 3.4; at s = 1.7 x and z are halfway and y is 2.5. The target's
// height is not used: landing goes to 0.
engine::Vector3 ExpectedPosition(engine::Vector3 start, engine::Vector3 target, float duration, float s) {
    const float rise = std::clamp(s / 0.5f, 0.0f, 1.0f);
    // A zero duration becomes a jump at 0.7 s instead of a division by zero.
    const float cross = duration > 0 ? std::clamp((s - 0.7f) / duration, 0.0f, 1.0f) : (s >= 0.7f ? 1.0f : 0.0f);
    const float land = std::clamp((s - 0.9f - duration) / 0.5f, 0.0f, 1.0f);
    engine::Vector3 p;
    p.x = start.x + (target.x - start.x) * InOutSine(cross);
    p.z = start.z + (target.z - start.z) * InOutSine(cross);
    p.y = s < 0.9f + duration ? start.y + (2.5f - start.y) * InOutSine(rise) : 2.5f * (1.0f - InOutSine(land));
    return p;
}

TEST_F(DroneFlight, CrossingTakesTheFullDistanceOverSpeedBetweenFixedLegsAtAbsoluteHeights) {
    struct Case {
        engine::Vector3 start;
        float duration;  // |pad - start| / 3
    };
    const engine::Vector3 pad{6, 8, 0};
    const Case cases[] = {
        {{0, 0, 0}, 10.0f / 3.0f},  // 6 across and 8 up
        {{6, 0, 0}, 8.0f / 3.0f},   // straight below: the height alone sets the time
        {{0, 8, 0}, 2.0f},          // level with the pad, yet it still dips to 2.5 and lands at 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        Start("Flight");
        HelperDrone& drone = World().Drone();
        // Has to come before the first frame, which makes the flight from wherever the drone
        // stands then.
        drone.transform().SetPosition(c.start);
        std::vector<StateChange> changes;
        // The flight is made in the first frame's start pass and its first tween pass already
        // plays that frame, so its clock is the game time.
        World().Run(drone, 6.0, changes, [&] {
            const float s = World().Now();
            const engine::Vector3 expected = ExpectedPosition(c.start, pad, c.duration, s);
            ASSERT_NEAR(drone.transform().position().x, expected.x, 2e-3f) << "at " << s;
            ASSERT_NEAR(drone.transform().position().y, expected.y, 2e-3f) << "at " << s;
            ASSERT_NEAR(drone.transform().position().z, expected.z, 2e-3f) << "at " << s;
        });
        ASSERT_EQ(States(changes), (std::vector<State>{State::Returning, State::WaitingPickup})) << Describe(changes);
        // The fixed legs add up to 0.5 + 0.2 + 0.2 + 0.5 = 1.4 s, so the level case takes 3.4 s.
        // The landing is seen only on a frame, hence the allowance of one frame's length after the
        // exact end.
        const float flight = 1.4f + c.duration;
        EXPECT_GE(changes[1].time, flight - 1e-3f);
        EXPECT_LT(changes[1].time, flight + static_cast<float>(DroneWorld::kFrame) + 1e-3f);
        ExpectNear(drone.transform().position(), {6, 0, 0}, 1e-4f, "landed below the pad");
    }
}

class DroneErrors : public DroneFixture {};

TEST_F(DroneErrors, MissingReferencesAndNoSpeedAreLoggedAndNothingBreaks) {
    Start("Broken");
    std::vector<StateChange> bare, stalled;
    // Watches the bare drone, but the whole world runs on for 5 s, so the stalled one has had time
    // to rise.
    World().Run(World().Drone("Bare Drone"), 5.0, bare, [] {});
    for (const char* line : {"HelperDrone Bare Drone has no storage to carry items in",
                             "HelperDrone Bare Drone has no loading trigger (from)",
                             "HelperDrone Bare Drone has no unloading trigger (to)",
                             "HelperDrone Stalled Drone needs a move speed above 0"})
        EXPECT_EQ(LogCount(line, engine::LogLevel::Error), 1u) << line;
    EXPECT_EQ(LogCount("HelperDrone Stalled Drone has no storage to carry items in"), 0u);
    EXPECT_EQ(States(bare), std::vector<State>{State::Idle});
    HelperDrone& drone = World().Drone("Stalled Drone");
    // With no speed the crossing never ends: the drone hangs at cruising height, load intact.
    EXPECT_EQ(drone.HelperState(), State::Returning);
    // The rise takes a fixed time and doesn't depend on the speed, so it still reaches 2.5; x and
    // z stay at the start.
    ExpectNear(drone.transform().position(), {0, 2.5f, -4}, 1e-4f, "stalled above its start");
}

}  // namespace
}  // namespace dronetest
