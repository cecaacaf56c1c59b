// The player's action timer against zones: one action per period of the zone it stands in,
// through the exchange contracts only, with the table of zone kinds, counts and types; plus
// the timer's edge cases (long frames, carried-over countdown, leaving any trigger).
#include <gtest/gtest.h>

#include <string>

#include "engine/loop/Engine.h"
#include "game/actors/support/ActorsWorld.h"
#include "game/economy/GameplayEvents.h"

namespace actorstest {
namespace {

using Corvanith::GameName::GameplayEvents;
using Corvanith::GameName::StorageChangeType;
using DataObjects::ItemType;

struct ActionCase {
    const char* name;
    const char* zone;
    float x;
    int startCount;
    ItemType startType;
    int extracts;
    int receives;
    int count;
    ItemType type;
    int pickupLines;
    int dropLines;
    int collected;  // gameplay item-collected events
    int dropped;    // gameplay item-dropped events
};

class ActorsPlayerTimer : public ActorsFixture, public ::testing::WithParamInterface<ActionCase> {};

// 2.5 s in the zone at 1 s per action: exactly two actions.
TEST_P(ActorsPlayerTimer, TwoAndAHalfPeriodsInAZoneGiveTwoActions) {
    const ActionCase& c = GetParam();
    auto& player = World().ThePlayer();
    player.InitializeStorage(4, c.startCount, c.startType);
    int collected = 0, dropped = 0, typeChanges = 0;
    auto a = GameplayEvents::ItemCollectedEvent.Connect([&] { ++collected; });
    auto b = GameplayEvents::ItemDroppedEvent.Connect([&] { ++dropped; });
    auto t = player.OnStorageChanged().Connect(
        [&](StorageChangeType k) { typeChanges += k == StorageChangeType::ItemType; });

    World().PlaceAt(c.x);
    World().RunFor(2.5);

    TestZone& zone = World().Zone(c.zone);
    EXPECT_EQ(zone.extractCalls, c.extracts);
    EXPECT_EQ(zone.receiveCalls, c.receives);
    EXPECT_EQ(player.CurrentCapacity(), c.count);
    EXPECT_EQ(player.GetItemType(), c.type);
    EXPECT_EQ(typeChanges, c.type != c.startType ? 1 : 0);
    EXPECT_EQ(LogCount("Pickup item"), std::size_t(c.pickupLines));
    EXPECT_EQ(LogCount("Drop item"), std::size_t(c.dropLines));
    EXPECT_EQ(collected, c.collected);
    EXPECT_EQ(dropped, c.dropped);
    if (c.receives > 0) {
        EXPECT_EQ(zone.lastReceived, c.type) << "offered the count's own type";
    }
}

constexpr auto Box = ItemType::Box;
constexpr auto Processed = ItemType::ProcessedBox;

INSTANTIATE_TEST_SUITE_P(
    Actors, ActorsPlayerTimer,
    ::testing::Values(
        ActionCase{"pickup", "Pickup Zone", 10, 0, Box, 2, 0, 2, Box, 2, 0, 2, 0},
        // An empty count takes the zone's type (the zone's collider sits on a child object).
        ActionCase{"pickup_other_type_empty", "Other Pickup Zone", 20, 0, Box, 2, 0, 2, Processed, 2, 0, 2, 0},
        // Carrying another type: nothing at all, silently.
        ActionCase{"pickup_other_type_carrying", "Other Pickup Zone", 20, 2, Box, 0, 0, 2, Box, 0, 0, 0, 0},
        ActionCase{"drop", "Drop Zone", 30, 3, Box, 0, 2, 1, Box, 0, 2, 0, 2},
        ActionCase{"drop_empty", "Drop Zone", 30, 0, Box, 0, 0, 0, Box, 0, 0, 0, 0},
        ActionCase{"drop_refused", "Refusing Drop Zone", 60, 3, Box, 0, 2, 3, Box, 0, 0, 0, 0},
        // Auto offers even with nothing carried; an accepted offer still logs the drop.
        ActionCase{"auto_empty", "Auto Zone", 50, 0, Processed, 0, 2, 0, Processed, 0, 2, 0, 0},
        ActionCase{"auto_carrying", "Auto Zone", 50, 1, Box, 0, 2, 0, Box, 0, 2, 0, 1},
        ActionCase{"upgrade", "Upgrade Zone", 40, 1, Box, 0, 0, 1, Box, 0, 0, 0, 0},
        // A zone whose collider is not tagged "Zone" is not a zone to the player.
        ActionCase{"untagged", "Untagged Zone", 80, 0, Box, 0, 0, 0, Box, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

class ActorsPlayerZones : public ActorsFixture {};

TEST_F(ActorsPlayerZones, UpgradeZoneHoldsTheTimerAndLogsNoActionEveryFrame) {
    auto& player = World().ThePlayer();
    player.actionSpeed = 0.75f;
    World().PlaceAt(40);
    for (int i = 0; i < 30; ++i) World().Frame();
    EXPECT_TRUE(player.InZone());
    EXPECT_EQ(LogCount("No action"), 31u) << "the entry frame and 30 more";
    EXPECT_FLOAT_EQ(player.ActionTimer(), 0.75f);
}

TEST_F(ActorsPlayerZones, LongFramePerformsOneActionNotTwo) {
    World().Engine().time().maximumDeltaTime = 2.0f;
    World().PlaceAt(10);  // 0.02 s of the countdown gone
    World().Frame(1.5);
    EXPECT_EQ(World().Zone("Pickup Zone").extractCalls, 1);
    EXPECT_FLOAT_EQ(World().ThePlayer().ActionTimer(), 1.0f) << "the overshoot is dropped";
}

TEST_F(ActorsPlayerZones, LeavingAnUnrelatedTriggerEndsZoneActionsWhileStillInTheZone) {
    auto& player = World().ThePlayer();
    World().PlaceAt(10.8f);  // inside the pickup zone and the shelf trigger
    World().RunFor(0.5);
    World().PlaceAt(10.2f);  // still inside the zone, out of the shelf trigger
    EXPECT_FALSE(player.InZone());
    EXPECT_EQ(player.ActiveZone(), nullptr);
    World().RunFor(3.0);
    EXPECT_EQ(World().Zone("Pickup Zone").extractCalls, 0);
    EXPECT_EQ(player.actionType, DataObjects::PlayerActionType::None);
}

TEST_F(ActorsPlayerZones, CountdownCarriesOverIntoTheNextZone) {
    auto& player = World().ThePlayer();
    player.InitializeStorage(4, 2, ItemType::Box);
    World().PlaceAt(10);
    World().RunFor(0.68);  // 0.7 s in the zone with the entry frame
    World().PlaceAt(0);
    World().RunFor(1.0);  // outside: the timer is untouched
    EXPECT_NEAR(player.ActionTimer(), 0.3f, 0.02f);
    World().PlaceAt(30);
    World().RunFor(0.2);
    EXPECT_EQ(World().Zone("Drop Zone").receiveCalls, 0);
    World().RunFor(0.15);
    EXPECT_EQ(World().Zone("Drop Zone").receiveCalls, 1) << "first drop about 0.3 s after entering";
    EXPECT_EQ(World().Zone("Pickup Zone").extractCalls, 0);
}

TEST_F(ActorsPlayerZones, FullCountShowsTheMaxIndicatorUntilOneDrop) {
    auto& player = World().ThePlayer();
    ASSERT_EQ(player.MaxCapacity(), 4);
    player.InitializeStorage(4, 4, ItemType::Box);
    int collected = 0;
    auto a = GameplayEvents::ItemCollectedEvent.Connect([&] { ++collected; });
    engine::GameObject& maxText = World().Object("Max Text");
    World().PlaceAt(10);
    World().RunFor(1.1);
    EXPECT_TRUE(maxText.activeSelf());
    EXPECT_EQ(World().Zone("Pickup Zone").extractCalls, 0) << "the zone is left untouched";
    EXPECT_EQ(collected, 0);
    EXPECT_EQ(player.CurrentCapacity(), 4);

    World().PlaceAt(0);
    World().PlaceAt(30);
    World().RunFor(0.5);  // the countdown was reset to 1 s after the refused pickup
    EXPECT_TRUE(maxText.activeSelf());
    World().RunFor(0.6);
    EXPECT_EQ(player.CurrentCapacity(), 3);
    EXPECT_FALSE(maxText.activeSelf());
}

}  // namespace
}  // namespace actorstest
