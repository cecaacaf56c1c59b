// The catalogues shipped in the assets folder: complete, readable and consistent with their
// item templates.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/log/ScopedLogCapture.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/GameTypes.h"
#include "game/data/ItemDatabase.h"
#include "game/data/SimpleStat.h"
#include "game/data/StatDatabase.h"
#include "game/data/UpgradeID.h"

namespace {

using Corvanith::GameName::ItemDatabase;
using Corvanith::GameName::StatDatabase;
using DataObjects::ItemType;

// Loads the real catalogues instead of test fixtures, so an edit to the shipped data can fail
// these tests without any change in code.
class CatalogueShipped : public ::testing::Test {
protected:
    CatalogueShipped() {
        Corvanith::GameName::RegisterAllTypes(engine::TypeRegistry::Global());
        // The path climbs two folders up from the fixtures to reach the assets folder.
        engine_.assets().SetRoot(STACKWORKS_TEST_FIXTURES "/../../assets");
    }
    // Runs after every test of this class, so a load that logs an error fails the test even if its
    // own checks pass.
    void TearDown() override { EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0u); }

    engine::ScopedLogCapture log_;
    engine::Engine engine_;
};

// Every kind is sold as it comes, except the raw box: it is sold only once a stamper has
// stamped it.
TEST_F(CatalogueShipped, EveryItemKindHasARecordWithATemplateAndOnlyTheRawBoxWaitsForTheStamp) {
    auto db = engine_.assets().Load<ItemDatabase>("catalogues/ItemDatabase");
    ASSERT_NE(db, nullptr);
    // `Size` closes the enumeration and serves as the count, so a kind added before it is checked
    // here without further work.
    for (int k = 0; k < static_cast<int>(ItemType::Size); ++k) {
        const auto kind = static_cast<ItemType>(k);
        SCOPED_TRACE(std::string(DataObjects::Name(kind)));
        // GetItem throws for a kind without a record. Asserting first ends the test with the kind
        // named by the trace, instead of an exception from the next line.
        ASSERT_NO_THROW(db->GetItem(kind));
        const DataObjects::Item& item = db->GetItem(kind);
        // Checks both directions: the raw box must not be sellable, and every other kind must be.
        EXPECT_EQ(item.CanBeSold, kind != ItemType::RawBox);
        EXPECT_GT(item.Value, 0);
        EXPECT_TRUE(item.staticTemplate);
        // A zero on any one side makes the product zero, so a flat or unset size is caught by a
        // single check.
        EXPECT_GT(item.Size.x * item.Size.y * item.Size.z, 0.0f);
    }
    // Fixed samples of the shipped prices; a rebalanced catalogue needs these numbers changed
    // along with it.
    EXPECT_EQ(db->GetItem(ItemType::Box).Value, 5);
    EXPECT_EQ(db->GetItem(ItemType::ProcessedBox).Value, 10);
    EXPECT_EQ(db->GetItem(ItemType::Product4).Value, 40);
    EXPECT_EQ(db->GetItem(ItemType::Box).staticTemplate.asset->path, "templates/items/Box");
}

TEST_F(CatalogueShipped, StoredSizesMatchWhatTheTemplatesMeasure) {
    auto db = engine_.assets().Load<ItemDatabase>("catalogues/ItemDatabase");
    ASSERT_NE(db, nullptr);
    std::vector<engine::Vector3> stored;
    for (auto& item : db->Items) {
        stored.push_back(item.Size);
        // Cleared after saving, because GetSizes keeps the old size of an item it can't measure. A
        // skipped item then shows as zero instead of matching its own stored value.
        item.Size = engine::Vector3::zero();
    }
    // GetSizes measures nothing without an active scene, so this has to come before it.
    engine_.scenes().CreateScene("Authoring");
    db->GetSizes();
    for (std::size_t i = 0; i < stored.size(); ++i) {
        SCOPED_TRACE(std::string(DataObjects::Name(db->Items[i].ItemType)));
        EXPECT_NEAR(db->Items[i].Size.x, stored[i].x, 1e-4f);
        EXPECT_NEAR(db->Items[i].Size.y, stored[i].y, 1e-4f);
        EXPECT_NEAR(db->Items[i].Size.z, stored[i].z, 1e-4f);
    }
    // Each item that can't be measured logs a warning, so none at all means that every record was
    // really measured.
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(CatalogueShipped, EveryStatIdTheGameAsksForHasARecord) {
    auto db = engine_.assets().Load<StatDatabase>("catalogues/StatDatabase");
    ASSERT_NE(db, nullptr);
    // Listed by hand, so a new stat id is covered only once it is added here.
    for (std::string_view id :
         {UpgradeID::PLAYER_CAPACITY, UpgradeID::PLAYER_LOADING_SPEED, UpgradeID::OFFLOAD_STORAGE,
          UpgradeID::ROBOTIC_TRANSFER_SPEED, UpgradeID::ROBOTIC_TRANSFER_AMOUNT, std::string_view("belt_speed")}) {
        const DataObjects::Stat* stat = db->GetStat(id);
        // GetStat answers a missing id with null, unlike GetItem, which throws; asserting guards
        // the reads below.
        ASSERT_NE(stat, nullptr) << id;
        EXPECT_FALSE(stat->UpgradeTiers.empty()) << id;
        for (const auto& tier : stat->UpgradeTiers) EXPECT_GT(tier.cost, 0) << id;
    }
}

TEST_F(CatalogueShipped, StatValuesReadBack) {
    auto db = engine_.assets().Load<StatDatabase>("catalogues/StatDatabase");
    ASSERT_NE(db, nullptr);
    const DataObjects::Stat* capacity = db->GetStat(UpgradeID::PLAYER_CAPACITY);
    ASSERT_NE(capacity, nullptr);
    // Asserted before the tiers are indexed, since a shorter list would make the reads below run
    // past its end.
    ASSERT_EQ(capacity->UpgradeTiers.size(), 3u);
    EXPECT_EQ(capacity->UpgradeTiers[0].cost, 75);
    EXPECT_EQ(capacity->UpgradeTiers[1].cost, 225);
    EXPECT_EQ(capacity->UpgradeTiers[2].cost, 600);
    // The exact comparison works because 10, like the 1 and 0.5 below, has an exact binary form.
    // This is the finished value for 2; the next line checks the bare bonus for 3, which happens
    // to be 10 too.
    EXPECT_EQ(DataObjects::SimpleStat(2, capacity->BaseValue, capacity->UpgradeBonusValue(2)).Value(), 10.0f);
    EXPECT_EQ(capacity->UpgradeBonusValue(3), 10.0f);

    const DataObjects::Stat* belt = db->GetStat("belt_speed");
    ASSERT_NE(belt, nullptr);
    EXPECT_EQ(belt->BaseValue, 1.0f);
    EXPECT_EQ(belt->UpgradeBonusValue(3), 1.0f);
    // Checks the price of the last tier only, however many tiers the belt has.
    EXPECT_EQ(belt->UpgradeTiers.back().cost, 900);

    const DataObjects::Stat* loading = db->GetStat(UpgradeID::PLAYER_LOADING_SPEED);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->UpgradeBonusValue(2), 0.5f);
}

}  // namespace
