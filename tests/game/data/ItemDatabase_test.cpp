// Item lookups by kind, and measuring item sizes from their templates.
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/log/ScopedLogCapture.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/GameTypes.h"
#include "game/data/InvalidOperationError.h"
#include "game/data/ItemDatabase.h"

namespace {

using Corvanith::GameName::InvalidOperationError;
using Corvanith::GameName::ItemDatabase;
using DataObjects::Item;
using DataObjects::ItemType;

// Sets just the two fields the lookups need; the rest keep their defaults, so such a record has no
// use in the size tests.
Item MakeItem(ItemType type, int value) {
    Item item;
    item.ItemType = type;
    item.Value = value;
    return item;
}

TEST(CatalogueItems, TheEarliestRecordOfAKindWins) {
    ItemDatabase db;
    // Product1 appears twice, with 15 and 99, so the value found tells which record was picked.
    db.Items = {MakeItem(ItemType::Product1, 15), MakeItem(ItemType::Box, 5), MakeItem(ItemType::Product1, 99)};
    // Compares addresses: GetItem hands out a reference into `Items`, not a copy, so changes to
    // the list can invalidate it.
    EXPECT_EQ(&db.GetItem(ItemType::Product1), &db.Items[0]);
    EXPECT_EQ(db.GetItem(ItemType::Product1).Value, 15);
    EXPECT_EQ(db.GetItem(ItemType::Box).Value, 5);
}

TEST(CatalogueItems, AKindWithoutARecordThrowsNamingTheKind) {
    ItemDatabase db;
    db.Items = {MakeItem(ItemType::Box, 5)};
    try {
        // Box has a record, so this shows that a missing kind throws even when the list isn't
        // empty; the last check covers the empty list.
        db.GetItem(ItemType::FigureBlue);
        FAIL() << "expected InvalidOperationError";
    } catch (const InvalidOperationError& e) {
        EXPECT_NE(std::string(e.what()).find("FigureBlue"), std::string::npos) << e.what();
    }
    EXPECT_THROW(ItemDatabase().GetItem(ItemType::Box), InvalidOperationError);
}

class CatalogueItemSizes : public ::testing::Test {
protected:
    CatalogueItemSizes() {
        Corvanith::GameName::RegisterAllTypes(engine::TypeRegistry::Global());
        engine_.assets().SetRoot(STACKWORKS_TEST_FIXTURES "/catalogues");
    }
    // Comes before the engine so that it outlives it and also sees what is logged while the engine
    // shuts down.
    engine::ScopedLogCapture log_;
    engine::Engine engine_;
};

TEST_F(CatalogueItemSizes, MeasuresTheFirstActiveRendererAndLeavesTheOthers) {
    auto db = engine_.assets().Load<ItemDatabase>("SizedItems");
    ASSERT_NE(db, nullptr);
    // Measuring needs an active scene to put the template copies in; without one the sizes stay as
    // they were, as the last test shows.
    engine::Scene& scene = engine_.scenes().CreateScene("Authoring");

    db->GetSizes();

    // Crate: scale 2, body turned 90 degrees about up; the inactive child and the disabled
    // renderer are bigger, so picking either would show.
    const engine::Vector3 crate = db->Items[0].Size;
    // The quarter turn about up swaps x and z: unturned, the scaled body would measure 1 by 0.5 by
    // 0.5, so the long side must show up in z.
    EXPECT_NEAR(crate.x, 0.5f, 1e-5f);
    EXPECT_NEAR(crate.y, 0.5f, 1e-5f);
    EXPECT_NEAR(crate.z, 1.0f, 1e-5f);
    EXPECT_EQ(db->Items[1].Size, (engine::Vector3{0.3f, 0.3f, 0.3f})) << "no template: size kept";
    EXPECT_EQ(db->Items[2].Size, (engine::Vector3{0.7f, 0.7f, 0.7f})) << "only an inactive renderer: size kept";
    // One warning for each item whose size was kept, naming its kind; the measured crate adds
    // none.
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning), 2u);
    EXPECT_TRUE(log_.Contains("ProcessedBox", engine::LogLevel::Warning));
    EXPECT_TRUE(log_.Contains("Product1", engine::LogLevel::Warning));
    EXPECT_EQ(scene.rootCount(), 0u) << "the measured copies are destroyed at once";
}

TEST_F(CatalogueItemSizes, WithoutAnActiveSceneEverySizeIsKept) {
    auto db = engine_.assets().Load<ItemDatabase>("SizedItems");
    ASSERT_NE(db, nullptr);
    db->GetSizes();
    // The size stored in the file, far from the measured 0.5 by 0.5 by 1, so a measurement made
    // anyway would show.
    EXPECT_EQ(db->Items[0].Size, (engine::Vector3{9, 9, 9}));
    // All three items are skipped here, each with its own warning.
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning), 3u);
}

}  // namespace
