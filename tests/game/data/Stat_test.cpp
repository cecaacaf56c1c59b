// Stat bonuses by tier, the resolved stat view, and stat lookups by id.
#include <gtest/gtest.h>

#include <climits>

#include "game/data/SimpleStat.h"
#include "game/data/Stat.h"
#include "game/data/StatDatabase.h"

namespace {

using DataObjects::SimpleStat;
using DataObjects::Stat;
using DataObjects::UpgradeTier;

// Builds a stat with one tier per value. The cost is raised before it is stored, so three values
// get the costs 200, 300 and 400. No test here reads the costs; they only have to fill the field.
Stat MakeStat(std::string id, float base, std::vector<float> values) {
    Stat stat{std::move(id), base, {}};
    int cost = 100;
    for (float v : values) stat.UpgradeTiers.push_back(UpgradeTier{cost += 100, v});
    return stat;
}

struct BonusCase {
    std::vector<float> values;
    int tier;
    float expected;
    const char* why;
};

class CatalogueStatBonus : public ::testing::TestWithParam<BonusCase> {};

TEST_P(CatalogueStatBonus, SumsTheBoughtTiersInOrder) {
    const BonusCase& c = GetParam();
    // Exact float equality holds because values such as 0.5 and 0.25, and their sum 0.75, have
    // exact float forms. A case with values such as 0.1f would need a tolerance.
    EXPECT_EQ(MakeStat("s", 1.0f, c.values).UpgradeBonusValue(c.tier), c.expected) << c.why;
}

// The tier is a count of bought tiers, not an index, and it may lie outside the list: below zero
// counts as nothing bought, and above the length counts as the whole list.
INSTANTIATE_TEST_SUITE_P(Tiers, CatalogueStatBonus,
                         ::testing::Values(BonusCase{{}, 0, 0.0f, "no tiers, tier 0"},
                                           BonusCase{{}, 1, 0.0f, "no tiers, a saved tier beyond the list"},
                                           BonusCase{{0.5f, 0.25f}, 0, 0.0f, "nothing bought"},
                                           BonusCase{{0.5f, 0.25f}, 1, 0.5f, "first tier only"},
                                           BonusCase{{0.5f, 0.25f}, 2, 0.75f, "both tiers"},
                                           BonusCase{{0.5f, 0.25f}, 3, 0.75f, "beyond the list: every tier"},
                                           BonusCase{{0.5f, 0.25f}, INT_MAX, 0.75f, "far beyond the list"},
                                           BonusCase{{0.5f, 0.25f}, -1, 0.0f, "negative tier"},
                                           BonusCase{{0.5f, 0.25f}, INT_MIN, 0.0f, "most negative tier"},
                                           // Float sums depend on order: 1 is lost against 1e8 when added first.
                                           BonusCase{{1.0f, 1e8f, -1e8f}, 3, 0.0f, "float sum in list order"},
                                           BonusCase{{2.0f, 3.0f, 5.0f}, 2, 5.0f, "later tiers are not counted"}));

TEST(CatalogueStat, SimpleStatKeepsItsPartsAndAddsThem) {
    const Stat stat = MakeStat("player_capacity", 5.0f, {2.0f, 3.0f, 5.0f});
    // The first two tiers give 2 + 3 = 5 and the third tier's 5 stays out, so Value() is 5 + 5 =
    // 10.
    const SimpleStat view(2, stat.BaseValue, stat.UpgradeBonusValue(2));
    EXPECT_EQ(view.Tier(), 2);
    EXPECT_EQ(view.BaseValue(), 5.0f);
    EXPECT_EQ(view.BonusValue(), 5.0f);
    EXPECT_EQ(view.Value(), 10.0f);
}

TEST(CatalogueStat, LookupIsExactAndTheEarliestRecordWins) {
    Corvanith::GameName::StatDatabase db;
    db.Stats = {MakeStat("belt_speed", 1.0f, {0.25f}), MakeStat("player_capacity", 5.0f, {}),
                MakeStat("belt_speed", 9.0f, {})};
    // The result points into db.Stats, so adding records while it is held could leave it dangling.
    const Stat* belt = db.GetStat("belt_speed");
    ASSERT_NE(belt, nullptr);
    EXPECT_EQ(belt, &db.Stats[0]);
    EXPECT_EQ(belt->BaseValue, 1.0f);
    EXPECT_EQ(db.GetStat("player_capacity"), &db.Stats[1]);
    // Near misses in letter case, a trailing space, a bare prefix and an empty id must all return
    // null: there is no trimming or partial match.
    for (const char* id : {"unknown", "", "Belt_Speed", "belt_speed ", "belt"})
        EXPECT_EQ(db.GetStat(id), nullptr) << '"' << id << '"';
}

TEST(CatalogueStat, EmptyCatalogueFindsNothing) {
    const Corvanith::GameName::StatDatabase db;
    EXPECT_EQ(db.GetStat("player_capacity"), nullptr);
}

}  // namespace
