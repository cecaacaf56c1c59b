// The gameplay event hub: raising with no listener, order, and listeners that remove themselves.
#include <gtest/gtest.h>

#include <vector>

#include "game/economy/GameplayEvents.h"

namespace {

using Corvanith::GameName::GameplayEvents;

TEST(EconomyGameplayEventsTest, RaisingWithNoListenerDoesNothing) {
    // The events are static and shared by the whole test program, so this first makes sure that no
    // listener is left connected.
    ASSERT_FALSE(GameplayEvents::PurchasedEvent.HasListeners());
    EXPECT_NO_THROW(GameplayEvents::SendPurchasedEvent());
    EXPECT_NO_THROW(GameplayEvents::InvokeCameraAction(nullptr));
}

TEST(EconomyGameplayEventsTest, ASelfRemovingListenerMissesTheNextRaiseAndTheOthersStillRun) {
    std::vector<int> calls;
    engine::ListenerId first = 0;
    // The lambda captures first by reference: the id is known only once Add returns, and the
    // lambda reads it later, during the raise.
    first = GameplayEvents::ItemDroppedEvent.Add([&] {
        calls.push_back(1);
        GameplayEvents::ItemDroppedEvent.Remove(first);
    });
    auto second = GameplayEvents::ItemDroppedEvent.Connect([&] { calls.push_back(2); });
    GameplayEvents::SendItemDroppedEvent();
    GameplayEvents::SendItemDroppedEvent();
    // The first raise gives 1 and 2, although the list changes midway; the second gives only 2.
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
}

}  // namespace
