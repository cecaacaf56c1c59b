// The player as a counted storage and as the owner of the carried stack: the maximum follows
// the "player_capacity" stat (rounded half to even), the count's notifications, and the
// stack's items turned into gameplay events while the player is enabled.
#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/loop/Engine.h"
#include "game/actors/support/ActorsWorld.h"
#include "game/economy/GameManager.h"
#include "game/economy/GameplayEvents.h"
#include "game/economy/StatManager.h"
#include "game/logistics/Transportable.h"
#include "game/logistics/TransportableStorage.h"

namespace actorstest {
namespace {

using Corvanith::GameName::GameManager;
using Corvanith::GameName::GameplayEvents;
using Corvanith::GameName::StatManager;
using Corvanith::GameName::StorageChangeType;
using Corvanith::GameName::Transportable;
using Corvanith::GameName::TransportableStorage;
using DataObjects::ItemType;

class ActorsPlayerStorage : public ActorsFixture {};

TEST_F(ActorsPlayerStorage, MaximumFollowsTheCapacityStatRoundedHalfToEvenAndNeverClipsTheCount) {
    auto& player = World().ThePlayer();
    auto& stats = World().Get<StatManager>("Managers");
    // The upgrades below are bought, so the money has to be there before the first one.
    World().Get<GameManager>("Managers").AddMoney(100);
    // base 3.5, then +1, +1, -3: sums 3.5, 4.5, 5.5, 2.5.
    EXPECT_EQ(player.MaxCapacity(), 4);
    // The sum of 4.5 is the telling step: rounding half up would give 5, while 3.5 and 5.5 go up
    // under both rules.
    ASSERT_TRUE(stats.UpgradeStat("player_capacity"));
    EXPECT_EQ(player.MaxCapacity(), 4) << "4.5 rounds to the even 4";
    ASSERT_TRUE(stats.UpgradeStat("player_capacity"));
    EXPECT_EQ(player.MaxCapacity(), 6) << "5.5 rounds to the even 6";

    // Five items fit under the maximum of 6 and leave the count well above the 2 that the next
    // upgrade brings.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(player.AddItem());
    ASSERT_TRUE(stats.UpgradeStat("player_capacity"));
    EXPECT_EQ(player.MaxCapacity(), 2);
    EXPECT_EQ(player.CurrentCapacity(), 5) << "a lower maximum keeps the count";
    EXPECT_FALSE(player.AddItem());
    // Three removals take the count from 5 to 2, which equals the maximum and is still refused.
    // The fourth leaves 1, so one more item fits.
    ASSERT_TRUE(player.RemoveItem());
    ASSERT_TRUE(player.RemoveItem());
    ASSERT_TRUE(player.RemoveItem());
    EXPECT_FALSE(player.AddItem()) << "refused until below the maximum";
    ASSERT_TRUE(player.RemoveItem());
    EXPECT_TRUE(player.AddItem());
}

TEST_F(ActorsPlayerStorage, CountChangesNotifyInOrderAndDirectWritesDoNot) {
    auto& player = World().ThePlayer();
    std::vector<int> seen;  // storage changes as their integers, new counts as 100 + n
    auto a = player.OnStorageChanged().Connect([&](StorageChangeType k) { seen.push_back(int(k)); });
    auto b = player.OnCurrentValueChanged.Connect([&](int n) { seen.push_back(100 + n); });

    // None of these four writes may reach the listeners. Together they also set up the next part:
    // the maximum is now 2, which ClearStorage keeps, the count is 0 and the type is Box.
    player.SetCurrentCapacity(1);
    player.SetItemType(ItemType::ProcessedBox);
    player.InitializeStorage(2, 1, ItemType::Box);
    player.ClearStorage();
    EXPECT_TRUE(seen.empty());

    EXPECT_TRUE(player.AddItem());
    EXPECT_TRUE(player.AddItem());
    EXPECT_FALSE(player.AddItem());
    EXPECT_TRUE(player.RemoveItem());
    player.ChangeItemType(ItemType::ProcessedBox);
    EXPECT_FALSE(player.RemoveItem()) << "the type change reset the count";
    // Each accepted add sends its change kind, 0, before the new count, and the remove sends 1 and
    // then 101. The refused add and remove send nothing. The type change sends only 2: the count's
    // reset from 1 to 0 is not announced as 100, so a listener that tracks counts alone misses it.
    EXPECT_EQ(seen, (std::vector<int>{0, 101, 0, 102, 1, 101, 2}));
    EXPECT_TRUE(player.IsValidItem(ItemType::ProcessedBox));
    EXPECT_FALSE(player.IsValidItem(ItemType::Box));
    EXPECT_EQ(player.AcceptedItemType(), ItemType::ProcessedBox);
}

TEST_F(ActorsPlayerStorage, StackItemsBecomeGameplayEventsWhileEnabledAndLeaveTheCountAlone) {
    auto& player = World().ThePlayer();
    auto& stack = World().Get<TransportableStorage>("Player");
    // The player must hold the very component the test fills; with another stack, the events below
    // would not come from these crates.
    ASSERT_EQ(player.CarriedStack(), &stack);
    int collected = 0, dropped = 0;
    auto a = GameplayEvents::ItemCollectedEvent.Connect([&] { ++collected; });
    auto b = GameplayEvents::ItemDroppedEvent.Connect([&] { ++dropped; });

    ASSERT_TRUE(stack.Add(World().Crate()));
    ASSERT_TRUE(stack.Add(World().Crate()));
    ASSERT_NE(stack.Take(), nullptr);
    EXPECT_EQ(collected, 2);
    EXPECT_EQ(dropped, 1);
    EXPECT_EQ(player.CurrentCapacity(), 0) << "the stack and the count are independent";

    // Disabling the player stops only the forwarding. The stack itself still accepts and gives up
    // crates, which is why both calls are asserted to succeed while the totals stay at 2 and 1.
    player.SetEnabled(false);
    ASSERT_TRUE(stack.Add(World().Crate()));
    ASSERT_NE(stack.Take(), nullptr);
    EXPECT_EQ(collected, 2);
    EXPECT_EQ(dropped, 1);

    player.SetEnabled(true);
    ASSERT_TRUE(stack.Add(World().Crate()));
    // A total of 4 would mean that enabling had connected a second listener or replayed the add
    // made while the player was disabled.
    EXPECT_EQ(collected, 3) << "listening again, once";
}

}  // namespace
}  // namespace actorstest
