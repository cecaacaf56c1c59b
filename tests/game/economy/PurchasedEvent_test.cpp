// A purchase is announced once when it went through: an unlockable paid for, an upgrade tier
// bought. A purchase refused (too dear, already bought, no tier left) and a free unlock are not.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "game/economy/EconomyWorld.h"
#include "game/economy/GameplayEvents.h"

namespace {

using Corvanith::GameName::GameplayEvents;
using economytest::EconomyFixture;
using economytest::EconomyWorld;

// Runs a table of purchases against a fresh economy world and counts how often the global purchase
// event fires. Each row carries its starting money, a callback that buys, and the expected count
// and balance. The test sets the money, connects its listener, runs the callback and compares both
// results, so a charge without an announcement fails as surely as an announcement without a
// charge.
struct Purchase {
    const char* name;
    int money;
    std::function<void(EconomyWorld&)> buy;
    int announced;
    int moneyAfter;
};

class EconomyPurchasedEvent : public EconomyFixture, public testing::WithParamInterface<Purchase> {};

TEST_P(EconomyPurchasedEvent, IsRaisedOnlyForWhatWasPaidFor) {
    auto& world = Start();
    world.Game().SetMoney(GetParam().money);
    int announced = 0;
    auto listener = GameplayEvents::PurchasedEvent.Connect([&] { ++announced; });
    GetParam().buy(world);
    EXPECT_EQ(announced, GetParam().announced);
    EXPECT_EQ(world.Game().Money(), GetParam().moneyAfter);
}

void Unlock(EconomyWorld& world, const char* id, int times = 1) {
    for (int i = 0; i < times; ++i) world.Unlockable(id).Unlock();
}
// The result of TryUpgrade is dropped because a refusal shows up in the event count and the
// balance.
void Upgrade(EconomyWorld& world, const char* stat, int times = 1) {
    for (int i = 0; i < times; ++i) world.Game().TryUpgrade(stat);
}

// Prices show in the balances: gate_a takes 100, so 250 leaves 150 after two tries. Two capacity
// tiers take 50 + 120, so 200 leaves 30. The solo row keeps 60, enough for another 40, so its
// second try fails for want of a tier and not of money.
INSTANTIATE_TEST_SUITE_P(
    Economy, EconomyPurchasedEvent,
    testing::Values(Purchase{"AnUnlockPaidFor", 100, [](auto& w) { Unlock(w, "gate_a"); }, 1, 0},
                    Purchase{"AnUnlockTooDear", 99, [](auto& w) { Unlock(w, "gate_a"); }, 0, 99},
                    Purchase{"AnUnlockAlreadyBought", 250, [](auto& w) { Unlock(w, "gate_a", 2); }, 1, 150},
                    Purchase{"AFreeUnlock", 30, [](auto& w) { Unlock(w, "free"); }, 0, 30},
                    Purchase{"AnUpgradeTier", 60, [](auto& w) { Upgrade(w, "capacity"); }, 1, 10},
                    Purchase{"AnUpgradeTooDear", 49, [](auto& w) { Upgrade(w, "capacity"); }, 0, 49},
                    Purchase{"TwoUpgradeTiers", 200, [](auto& w) { Upgrade(w, "capacity", 2); }, 2, 30},
                    Purchase{"AnUpgradePastItsLastTier", 100, [](auto& w) { Upgrade(w, "solo", 2); }, 1, 60}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
