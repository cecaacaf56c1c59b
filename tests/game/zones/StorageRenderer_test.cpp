// The storage renderer: where each model goes on the grid, and how the shown models follow the
// storage's notifications (and only them).

#include <gtest/gtest.h>

#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "engine/scene/Grid.h"
#include "game/zones/GeneratorBase.h"
#include "game/zones/SingleItemStorage.h"
#include "game/zones/StorageRenderer.h"
#include "game/zones/support/ZonesWorld.h"

namespace zonestest {
namespace {

using namespace Corvanith::GameName;
using DataObjects::ItemType;

// Each test starts the "Shelves" scene, changes a storage and then reads the models its renderer
// holds. On the shelves, storage and renderer are looked up under the same object name, so a test
// drives one and observes the other without connecting them itself. The last test covers a
// renderer that shows the storage of another object, and one that has no storage at all.
class ZonesStorageRenderer : public ZonesFixture {
protected:
    void SetUp() override { Start("Shelves"); }
    // A failed ASSERT leaves only this helper, not the test that called it, so callers still check
    // the number of models before indexing into them.
    void Fill(const char* shelf, int count) {
        auto& storage = World().Get<GeneratorBase>(shelf);
        for (int i = 0; i < count; ++i) ASSERT_TRUE(storage.AddItem());
    }
};

// Compares each component with a small tolerance, since the positions are products of floats.
void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST_F(ZonesStorageRenderer, ModelsSitAtTheCentresOfTheirCells) {
    struct Case {
        const char* shelf;
        int index;
        engine::Vector3Int cell;
    };
    // Index 13 on the 3 x 3 shelf: 9 cells fill a floor, leaving 4 = 3 * 1 + 1, so x 1, floor 1, z
    // 1. On the 2 by 4 shelf a floor holds 8, leaving 5 = 2 * 2 + 1, so x 1, floor 1, z 2.
    const Case cases[] = {
        // 3 x 3: a line along x, lines along z, then the next floor.
        {"Shelf", 0, {0, 0, 0}},
        {"Shelf", 1, {1, 0, 0}},
        {"Shelf", 3, {0, 0, 1}},
        {"Shelf", 8, {2, 0, 2}},
        {"Shelf", 9, {0, 1, 0}},
        {"Shelf", 13, {1, 1, 1}},
        {"Shelf", 19, {1, 2, 0}},
        // 2 rows by 4 cols: rows count along x, cols along z.
        {"Wide", 1, {1, 0, 0}},
        {"Wide", 2, {0, 0, 1}},
        {"Wide", 7, {1, 0, 3}},
        {"Wide", 8, {0, 1, 0}},
        {"Wide", 13, {1, 1, 2}},
    };
    // Twenty items give indices 0 to 19, just enough for the highest index in the table.
    Fill("Shelf", 20);
    Fill("Wide", 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shelf) + " #" + std::to_string(c.index));
        auto& renderer = World().Get<StorageRenderer>(c.shelf);
        ASSERT_LT(static_cast<std::size_t>(c.index), renderer.Models().size());
        EXPECT_EQ(renderer.CellFor(c.index), c.cell);
        // Box is 0.5 on every side, so the cell centre is (cell + 0.5) * 0.5.
        const engine::Vector3 expected{(c.cell.x + 0.5f) * 0.5f, (c.cell.y + 0.5f) * 0.5f, (c.cell.z + 0.5f) * 0.5f};
        // Local positions are compared, so where the shelf itself stands in the scene does not
        // matter. Cell (1, 1, 1) gives 0.75 on each axis.
        ExpectNear(renderer.Models()[static_cast<std::size_t>(c.index)]->localPosition(), expected);
    }
}

TEST_F(ZonesStorageRenderer, ModelsAreChildrenOfTheRendererAndTheNewestIsRemovedFirst) {
    auto& renderer = World().Get<StorageRenderer>("Shelf");
    auto& shelf = World().Get<GeneratorBase>("Shelf");
    Fill("Shelf", 2);
    ASSERT_EQ(renderer.Models().size(), 2u);
    // Kept as a plain pointer so that, after one removal, identity shows that the survivor is the
    // first model and not a new one.
    engine::Transform* oldest = renderer.Models()[0].Get();
    EXPECT_EQ(oldest->parent(), &World().Object("Shelf").transform());
    ASSERT_TRUE(shelf.RemoveItem());
    ASSERT_EQ(renderer.Models().size(), 1u);
    EXPECT_EQ(renderer.Models()[0].Get(), oldest);
    ASSERT_TRUE(shelf.RemoveItem());
    renderer.RemoveDemoBox();  // nothing left: ignored
    EXPECT_TRUE(renderer.Models().empty());
    // The renderer's list is empty at once, but the child count is read only after another frame
    // has run.
    World().Frame();
    EXPECT_EQ(World().Object("Shelf").transform().childCount(), 0u);
}

TEST_F(ZonesStorageRenderer, ATypeChangeClearsTheModelsAndAdoptsTheNewItemSize) {
    auto& renderer = World().Get<StorageRenderer>("Shelf");
    auto& shelf = World().Get<GeneratorBase>("Shelf");
    Fill("Shelf", 5);
    shelf.ChangeItemType(ItemType::ProcessedBox);
    EXPECT_TRUE(renderer.Models().empty());
    const engine::Vector3 tall{1.0f, 2.0f, 0.25f};
    ExpectNear(World().Get<engine::Grid>("Shelf").cellSize, tall);
    // The list was cleared, so this item takes index 0 and cell (0, 0, 0) again. Its centre is
    // half the new cell size: (0.5, 1.0, 0.125).
    ASSERT_TRUE(shelf.AddItem());
    ASSERT_EQ(renderer.Models().size(), 1u);
    EXPECT_EQ(renderer.Models()[0]->gameObject().Name(), "Tall");
    ExpectNear(renderer.Models()[0]->localPosition(), engine::Vector3{0.5f, 1.0f, 0.125f});
}

TEST_F(ZonesStorageRenderer, CountChangesWithoutNotificationLeaveTheModels) {
    auto& renderer = World().Get<StorageRenderer>("Shelf");
    auto& shelf = World().Get<GeneratorBase>("Shelf");
    Fill("Shelf", 4);
    shelf.ClearStorage();
    shelf.SetCurrentCapacity(9);
    shelf.InitializeStorage(30, 1, ItemType::Box);
    EXPECT_EQ(renderer.Models().size(), 4u);
    // The renderer answers an add with one more model on top of those it has, 4 + 1 = 5, and does
    // not rebuild from the storage's count. Code that changes the count silently therefore leaves
    // the two apart.
    ASSERT_TRUE(shelf.AddItem());
    EXPECT_EQ(renderer.Models().size(), 5u);
}

TEST_F(ZonesStorageRenderer, ShowsAnOverrideStorageAndDisablesItselfWithoutOne) {
    auto& view = World().Get<StorageRenderer>("Source View");
    EXPECT_EQ(view.ShownStorage(), &World().Get<SingleItemStorage>("Source"));
    ASSERT_NE(view.ItemRecord(), nullptr);
    EXPECT_EQ(view.ItemRecord()->ItemType, ItemType::ProcessedBox);
    ExpectNear(World().Get<engine::Grid>("Source View").cellSize, engine::Vector3{1.0f, 2.0f, 0.25f});
    // Called directly, so a model appears without any add to the storage.
    view.SpawnDemoBox();
    EXPECT_EQ(view.Models().size(), 1u);

    // With no storage to show, the renderer switches itself off and reports null, so callers must
    // check ShownStorage before using it.
    auto& blank = World().Get<StorageRenderer>("Blank");
    EXPECT_FALSE(blank.enabled());
    EXPECT_EQ(blank.ShownStorage(), nullptr);
}

}  // namespace
}  // namespace zonestest
