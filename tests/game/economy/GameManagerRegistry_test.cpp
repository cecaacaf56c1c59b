// The game manager's lists (shipping belts, generators), stat purchases for the shop, the
// target frame rate, and the developer shortcuts, which need developer mode.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Key.h"
#include "engine/math/Vector3.h"
#include "game/economy/EconomyWorld.h"

namespace {

using economytest::EconomyFixture;
using gametest::SavedValue;

// Stands in for a shipping belt or a generator: the manager only needs a component.
class Belt : public engine::Component {};

// Where a belt stands and whether it can be chosen. Both flags default to true, so a case that is
// only about distance gives just the position.
struct BeltSpot {
    engine::Vector3 position;
    bool objectActive = true;
    bool componentEnabled = true;
};

struct BeltCase {
    const char* name;
    std::vector<BeltSpot> belts;
    int closest;  // index into belts, -1 for none
};

class EconomyGameManagerBelts : public EconomyFixture, public ::testing::WithParamInterface<BeltCase> {};

// Builds the belts in list order and registers each one, so an index in the case names both the
// registration order and the expected component.
TEST_P(EconomyGameManagerBelts, TheClosestActiveBeltWinsAndTiesKeepTheEarlierOne) {
    const BeltCase& c = GetParam();
    auto& world = Start();
    std::vector<engine::Component*> belts;
    for (const BeltSpot& spot : c.belts) {
        engine::GameObject* go = world.Scene().CreateObject("Belt " + std::to_string(belts.size()));
        go->transform().SetPosition(spot.position);
        Belt* belt = go->AddComponent<Belt>();
        // The component's own flag and the object's flag are set separately, because either one
        // being off must rule the belt out.
        belt->SetEnabled(spot.componentEnabled);
        go->SetActive(spot.objectActive);
        world.Game().AddShippingBelt(belt);
        belts.push_back(belt);
    }
    engine::GameObject* target = world.Scene().CreateObject("Target");
    // Distances are measured from x = 1, not from the origin, so a belt at {1, 0, 0} lies exactly
    // on the target.
    target->transform().SetPosition({1, 0, 0});

    engine::Component* expected = c.closest < 0 ? nullptr : belts[static_cast<std::size_t>(c.closest)];
    EXPECT_EQ(world.Game().GetClosestShippingBelt(target->transform()), expected);
}

// In Nearest the distances are 8, 1 and 5, so index 1 wins. In TieKeepsTheFirst they are 6, 3, 3
// and 3, and the earliest of the three equal ones is kept. In the two skipped cases the
// switched-off belt has distance 0 and would win if it were not ruled out.
INSTANTIATE_TEST_SUITE_P(
    Economy, EconomyGameManagerBelts,
    ::testing::Values(BeltCase{"NoBelt", {}, -1}, BeltCase{"Nearest", {{{9, 0, 0}}, {{2, 0, 0}}, {{-4, 0, 0}}}, 1},
                      BeltCase{"TieKeepsTheFirst", {{{7, 0, 0}}, {{1, 0, 3}}, {{-2, 0, 0}}, {{1, 3, 0}}}, 1},
                      BeltCase{"InactiveObjectSkipped", {{{1, 0, 0}, false}, {{3, 0, 0}}}, 1},
                      BeltCase{"DisabledComponentSkipped", {{{1, 0, 0}, true, false}, {{3, 0, 0}}}, 1},
                      BeltCase{"OnlyInactive", {{{1, 0, 0}, false}, {{2, 0, 0}, true, false}}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

class EconomyGameManager : public EconomyFixture {};

// Registration is keyed on the component itself: adding the same one again leaves the count alone,
// while a second component of the same type is counted.
TEST_F(EconomyGameManager, AGeneratorAddedTwiceIsCountedOnce) {
    auto& world = Start();
    auto* first = world.Scene().CreateObject("Generator 1")->AddComponent<Belt>();
    auto* second = world.Scene().CreateObject("Generator 2")->AddComponent<Belt>();
    world.Game().AddGenerator(first);
    world.Game().AddGenerator(first);
    EXPECT_EQ(world.Game().GeneratorCount(), 1);
    world.Game().AddGenerator(second);
    EXPECT_EQ(world.Game().GeneratorCount(), 2);
}

// Loading the scene is not enough to set the rate; it changes during the first frame. The check
// before the frame keeps the test from passing on a value that was 60 already.
TEST_F(EconomyGameManager, StartSetsTheTargetFrameRateTo60) {
    auto& world = Start();
    EXPECT_NE(world.Engine().time().targetFrameRate, 60);
    world.Frame();
    EXPECT_EQ(world.Engine().time().targetFrameRate, 60);
}

struct UpgradeCase {
    const char* name;
    const char* stat;
    int tiersBought;  // bought before the attempt
    int money;
    bool bought;
    int moneyAfter;
    int tierAfter;
};

class EconomyGameManagerTryUpgrade : public EconomyFixture, public ::testing::WithParamInterface<UpgradeCase> {};

// A refusal, whether for lack of money, no tier left or an unknown id, must leave both balance and
// tier as they were.
TEST_P(EconomyGameManagerTryUpgrade, BuysOnlyWhatCanBeBoughtAndPaid) {
    const UpgradeCase& c = GetParam();
    auto& world = Start();
    world.Game().SetMoney(100000);
    // Asserted because a tier that could not be bought would start the case from the wrong tier.
    for (int i = 0; i < c.tiersBought; ++i) ASSERT_TRUE(world.Stats().UpgradeStat(c.stat));
    // The case's balance is set after the earlier tiers are bought, and the listener joins after
    // that, so only the attempt itself is counted.
    world.Game().SetMoney(c.money);
    int notifications = 0;
    auto listener = world.Game().OnMoneyChanged.Connect([&](int) { ++notifications; });

    EXPECT_EQ(world.Game().TryUpgrade(c.stat), c.bought);

    EXPECT_EQ(world.Game().Money(), c.moneyAfter);
    EXPECT_EQ(world.Stats().GetStatTier(c.stat), c.tierAfter);
    EXPECT_EQ(notifications, c.bought ? 1 : 0) << "a refused upgrade does not touch the money";
}

// The second capacity tier costs 120: with 119 the purchase is refused and nothing changes, with
// 120 it goes through and leaves 0. An unknown stat reads as tier 0 and cannot be bought.
INSTANTIATE_TEST_SUITE_P(
    Economy, EconomyGameManagerTryUpgrade,
    ::testing::Values(UpgradeCase{"FullyBought", "solo", 1, 1000, false, 1000, 1},
                      UpgradeCase{"FullyBoughtSeveralTiers", "player_loading_speed", 2, 1000, false, 1000, 2},
                      UpgradeCase{"OneShort", "capacity", 1, 119, false, 119, 1},
                      UpgradeCase{"Exact", "capacity", 1, 120, true, 0, 2},
                      UpgradeCase{"UnknownStat", "nope", 0, 1000, false, 1000, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A key pressed with developer mode on or off, and what the balance, the tier and the save file
// must look like afterwards.
struct ShortcutCase {
    const char* name;
    bool developerMode;
    engine::Key key;
    int moneyAfter;
    int loadingSpeedTier;
    bool storeEmptied;
};

class EconomyGameManagerShortcuts : public EconomyFixture, public ::testing::WithParamInterface<ShortcutCase> {};

TEST_P(EconomyGameManagerShortcuts, WorkOnlyInDeveloperModeAndOnlyOnTheFrameTheKeyGoesDown) {
    const ShortcutCase& c = GetParam();
    auto& world = Start();
    world.Engine().SetDeveloperMode(c.developerMode);
    world.Game().SetMoney(1000);
    ASSERT_TRUE(world.Game().TryUpgrade("capacity"));  // 950 left, and something else in the store
    // One frame passes before the press, so the key goes down on a frame of its own rather than on
    // the scene's first one.
    world.Frame();

    world.Engine().keyboard().QueuePress(c.key);
    world.Frame();
    world.Frame();  // still held: no second effect

    EXPECT_EQ(world.Game().Money(), c.moneyAfter);
    EXPECT_EQ(world.Stats().GetStatTier("player_loading_speed"), c.loadingSpeedTier);
    // Emptying the store removes the entries altogether, so the check is for a missing key and not
    // for a zero.
    EXPECT_EQ(SavedValue(folder_, "Money").has_value(), !c.storeEmptied);
    EXPECT_EQ(SavedValue(folder_, "statTiers").has_value(), !c.storeEmptied);
    EXPECT_EQ(world.Stats().GetStatTier("capacity"), 1) << "the running scene keeps its state in memory";
}

// Every case starts from 950. M adds 100 once, giving 1050; acting again on the held frame would
// give 1150. U pays 75 for a loading speed tier, leaving 875. K brings the money to 0 because the
// balance is read from the store, while the capacity tier survives in the stat manager.
INSTANTIATE_TEST_SUITE_P(Economy, EconomyGameManagerShortcuts,
                         ::testing::Values(ShortcutCase{"MAddsMoney", true, engine::Key::M, 1050, 0, false},
                                           ShortcutCase{"UBuysLoadingSpeed", true, engine::Key::U, 875, 1, false},
                                           ShortcutCase{"KEmptiesTheStore", true, engine::Key::K, 0, 0, true},
                                           ShortcutCase{"MWithoutDeveloperMode", false, engine::Key::M, 950, 0, false},
                                           ShortcutCase{"UWithoutDeveloperMode", false, engine::Key::U, 950, 0, false},
                                           ShortcutCase{"KWithoutDeveloperMode", false, engine::Key::K, 950, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
