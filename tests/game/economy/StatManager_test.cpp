// Stat tiers: a fresh save, tier values, buying up to the last tier, the order in which the
// dependants hear of a purchase, and saves whose "statTiers" is damaged.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/economy/EconomyWorld.h"

namespace {

using economytest::EconomyFixture;
using gametest::SavedValue;
using gametest::WriteSaveFile;

// Checks the stat manager through its queries, its purchases and the "statTiers" value it saves. A
// stat's tier is the number of tiers bought: it selects the price of the next one and adds to the
// base value, and a cost of -1 means nothing is for sale. A purchase goes through the game
// manager's money, then reaches the disk, and then the listeners. The last cases write a save
// before Start, since the tiers are read when the world starts.
struct FreshStat {
    const char* stat;
    float baseValue;
    int firstCost;
};

class EconomyStatManagerFresh : public EconomyFixture, public ::testing::WithParamInterface<FreshStat> {};

// With no tier bought the bonus is 0, so the base value alone counts and the cost offered is that
// of the first tier.
TEST_P(EconomyStatManagerFresh, StartsAtTierZeroAndOffersTheFirstTier) {
    const FreshStat& c = GetParam();
    auto& stats = Start().Stats();
    const auto simple = stats.GetSimpleStat(c.stat);
    EXPECT_EQ(simple.Tier(), 0);
    EXPECT_FLOAT_EQ(simple.BonusValue(), 0.0f);
    EXPECT_FLOAT_EQ(simple.BaseValue(), c.baseValue);
    EXPECT_TRUE(stats.CanUpgradeStat(c.stat));
    EXPECT_EQ(stats.GetUpgradeCost(c.stat), c.firstCost);
}

INSTANTIATE_TEST_SUITE_P(Economy, EconomyStatManagerFresh,
                         ::testing::Values(FreshStat{"capacity", 3.0f, 50}, FreshStat{"player_loading_speed", 1.0f, 75},
                                           FreshStat{"solo", 10.0f, 40}),
                         [](const auto& info) { return std::string(info.param.stat); });

class EconomyStatManager : public EconomyFixture {};

TEST_F(EconomyStatManager, EachTierAddsItsValueAndCostsItsPriceUntilNoneIsLeft) {
    auto& world = Start();
    world.Game().SetMoney(1000);
    // Both tables are indexed by the number of tiers already bought. With two tiers, for example,
    // the value is 5 and the next tier costs 300.
    const std::vector<float> values{3, 4, 5, 7};
    const std::vector<int> costs{50, 120, 300, -1};
    for (int tier = 0; tier < 4; ++tier) {
        SCOPED_TRACE("tier " + std::to_string(tier));
        EXPECT_FLOAT_EQ(world.Stats().GetSimpleStat("capacity").Value(), values[static_cast<std::size_t>(tier)]);
        EXPECT_EQ(world.Stats().GetUpgradeCost("capacity"), costs[static_cast<std::size_t>(tier)]);
        // The purchase comes last in the pass because it moves the stat on to the next row. The
        // fourth pass finds value 7 and cost -1, and its purchase must fail.
        EXPECT_EQ(world.Stats().UpgradeStat("capacity"), tier < 3);
    }
    EXPECT_EQ(world.Game().Money(), 1000 - 50 - 120 - 300);
    // The save holds the count of tiers bought, and stats never bought have no entry.
    EXPECT_EQ(SavedValue(folder_, "statTiers"), nlohmann::json::object({{"capacity", 3}}));
}

TEST_F(EconomyStatManager, AfterTheLastTierNothingMoreIsSoldAndMoneyIsLeftAlone) {
    auto& world = Start();
    world.Game().SetMoney(100);
    ASSERT_TRUE(world.Stats().UpgradeStat("solo"));
    EXPECT_FALSE(world.Stats().CanUpgradeStat("solo"));
    EXPECT_EQ(world.Stats().GetUpgradeCost("solo"), -1);
    // The 60 left would pay the price of 40 again, so the refusal that follows cannot come from a
    // lack of money.
    EXPECT_EQ(world.Game().Money(), 60);

    int moneyNotifications = 0;
    int statNotifications = 0;
    auto m = world.Game().OnMoneyChanged.Connect([&](int) { ++moneyNotifications; });
    auto s = world.Stats().OnStatsChanged.Connect([&] { ++statNotifications; });
    // The listeners are connected and the log is emptied only after the successful purchase, so
    // the counts below belong to the refused one alone.
    log_.Sink().Clear();
    EXPECT_FALSE(world.Stats().UpgradeStat("solo"));
    EXPECT_EQ(world.Game().Money(), 60);
    EXPECT_EQ(world.Stats().GetStatTier("solo"), 1);
    EXPECT_EQ(moneyNotifications, 0);
    EXPECT_EQ(statNotifications, 0);
    // An empty log shows that the refusal came before any money was asked for; a failed deduction
    // would have logged a line.
    EXPECT_EQ(log_.Count(), 0u) << "not even a refusal from the game manager";
}

// The lower edge of what is affordable: the price of 50 may be spent to the last coin, while 49 is
// refused in the next test.
TEST_F(EconomyStatManager, ExactlyTheCostInMoneyBuysAndLeavesZero) {
    auto& world = Start();
    world.Game().SetMoney(50);
    EXPECT_TRUE(world.Stats().UpgradeStat("capacity"));
    EXPECT_EQ(world.Game().Money(), 0);
    EXPECT_EQ(world.Stats().GetStatTier("capacity"), 1);
}

TEST_F(EconomyStatManager, TooLittleMoneyBuysNothingAndSavesNothing) {
    auto& world = Start();
    world.Game().SetMoney(49);
    int statNotifications = 0;
    auto s = world.Stats().OnStatsChanged.Connect([&] { ++statNotifications; });
    EXPECT_FALSE(world.Stats().UpgradeStat("capacity"));
    EXPECT_EQ(world.Game().Money(), 49);
    EXPECT_EQ(world.Stats().GetStatTier("capacity"), 0);
    // The key is absent altogether, not present with a 0: a refused purchase does not write the
    // tier map.
    EXPECT_FALSE(SavedValue(folder_, "statTiers"));
    EXPECT_EQ(statNotifications, 0);
    // In contrast to a stat with no tier left, this refusal comes from the game manager, which
    // logs it.
    EXPECT_TRUE(log_.Contains("<color=green>Money not Deducted </color>"));
}

// The 1000 in hand rules out a lack of money, so the unknown id alone stops the purchase.
TEST_F(EconomyStatManager, AnIdOutsideTheCatalogueCostsMinusOneAndCannotBeBought) {
    auto& world = Start();
    world.Game().SetMoney(1000);
    EXPECT_EQ(world.Stats().GetUpgradeCost("nope"), -1);
    EXPECT_FALSE(world.Stats().CanUpgradeStat("nope"));
    EXPECT_FALSE(world.Stats().UpgradeStat("nope"));
    EXPECT_EQ(world.Game().Money(), 1000);
}

TEST_F(EconomyStatManager, DependantsHearOfAPurchaseAfterTheMoneyAndWithEverythingOnDisk) {
    auto& world = Start();
    world.Game().SetMoney(120);
    std::vector<std::string> trace;
    auto m = world.Game().OnMoneyChanged.Connect([&](int money) { trace.push_back("money " + std::to_string(money)); });
    // The checks run inside the callback, because they are about what a listener can rely on at
    // that moment: the new tier, its value, the reduced balance and both saved values. Run after
    // UpgradeStat returned, they would also pass if the event came too early.
    auto s = world.Stats().OnStatsChanged.Connect([&] {
        trace.push_back("stats");
        EXPECT_EQ(world.Stats().GetStatTier("capacity"), 1);
        EXPECT_FLOAT_EQ(world.Stats().GetSimpleStat("capacity").Value(), 4.0f);
        EXPECT_EQ(world.Game().Money(), 70);
        EXPECT_EQ(SavedValue(folder_, "Money"), nlohmann::json(70));
        EXPECT_EQ(SavedValue(folder_, "statTiers"), nlohmann::json::object({{"capacity", 1}}));
    });
    ASSERT_TRUE(world.Stats().UpgradeStat("capacity"));
    // One money notification with 120 - 50 = 70, then one for the stats. A swapped order or a
    // repeat fails here.
    EXPECT_EQ(trace, (std::vector<std::string>{"money 70", "stats"}));
}

struct DamagedTiers {
    const char* name;
    const char* text;  // the stored JSON text under "statTiers"
};

class EconomyStatManagerDamaged : public EconomyFixture, public ::testing::WithParamInterface<DamagedTiers> {};

// Every stat is checked, since one bad entry discards the whole map: in the fractional row, solo
// has a valid tier 1 and still starts again at 0.
TEST_P(EconomyStatManagerDamaged, ADamagedTierMapStartsEveryStatAgain) {
    WriteSaveFile(folder_, {{"Money", "500"}, {"statTiers", GetParam().text}});
    auto& world = Start();
    for (const char* stat : {"capacity", "player_loading_speed", "solo"}) {
        SCOPED_TRACE(stat);
        EXPECT_EQ(world.Stats().GetStatTier(stat), 0);
        EXPECT_TRUE(world.Stats().CanUpgradeStat(stat));
    }
    EXPECT_EQ(world.Stats().GetUpgradeCost("capacity"), 50);
    EXPECT_EQ(world.Game().Money(), 500) << "only the damaged value is lost";
    ASSERT_TRUE(world.Stats().UpgradeStat("capacity"));
    // The next purchase replaces the damaged text with a sound map that holds only the new tier.
    EXPECT_EQ(SavedValue(folder_, "statTiers"), nlohmann::json::object({{"capacity", 1}}));
}

// The rows cover valid JSON that is not an object, text cut off in the middle, and objects in
// which a tier is not a whole number.
INSTANTIATE_TEST_SUITE_P(Economy, EconomyStatManagerDamaged,
                         ::testing::Values(DamagedTiers{"AnArray", "[1,2]"}, DamagedTiers{"AString", "\"capacity\""},
                                           DamagedTiers{"Null", "null"}, DamagedTiers{"NotJson", "{\"capacity\":"},
                                           DamagedTiers{"ATextTier", "{\"capacity\":\"two\"}"},
                                           DamagedTiers{"AFractionalTier", "{\"solo\":1,\"capacity\":2.5}"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The stat solo has one tier and the save claims 7. The excess must read as nothing left to buy,
// with the money untouched.
TEST_F(EconomyStatManager, ASavedTierBeyondTheCatalogueCountsAsFullyBought) {
    WriteSaveFile(folder_, {{"Money", "500"}, {"statTiers", "{\"solo\":7}"}});
    auto& world = Start();
    EXPECT_FALSE(world.Stats().CanUpgradeStat("solo"));
    EXPECT_EQ(world.Stats().GetUpgradeCost("solo"), -1);
    EXPECT_FALSE(world.Stats().UpgradeStat("solo"));
    EXPECT_EQ(world.Game().Money(), 500);
}

// The -1 counts as 0 and not as a step below it: the purchase costs the first tier's 50 and ends
// at tier 1.
TEST_F(EconomyStatManager, ANegativeSavedTierIsReadAsNoTierBought) {
    WriteSaveFile(folder_, {{"Money", "500"}, {"statTiers", "{\"capacity\":-1}"}});
    auto& world = Start();
    EXPECT_EQ(world.Stats().GetUpgradeCost("capacity"), 50);
    EXPECT_FLOAT_EQ(world.Stats().GetSimpleStat("capacity").Value(), 3.0f);
    EXPECT_TRUE(world.Stats().UpgradeStat("capacity"));
    EXPECT_EQ(world.Game().Money(), 450);
    EXPECT_EQ(world.Stats().GetStatTier("capacity"), 1);
}

}  // namespace
