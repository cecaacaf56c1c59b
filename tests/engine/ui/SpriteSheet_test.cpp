// Sprite sheet grids: where a cell lies (left to right, then down), indices outside the grid,
// and a grid without cells refused when the asset loads.
#include <gtest/gtest.h>

#include "engine/assets/SceneError.h"
#include "engine/ui/SpriteSheet.h"

namespace {

TEST(UiSpriteSheet, CellsCountLeftToRightThenDown) {
    engine::SpriteSheet sheet;
    sheet.columns = 3;
    sheet.rows = 2;
    const auto fifth = sheet.CellUv(4);
    ASSERT_TRUE(fifth);
    EXPECT_FLOAT_EQ(fifth->u0, 1.0f / 3);
    EXPECT_FLOAT_EQ(fifth->u1, 2.0f / 3);
    EXPECT_FLOAT_EQ(fifth->v0, 0.5f);
    EXPECT_FLOAT_EQ(fifth->v1, 1.0f);
    EXPECT_TRUE(sheet.CellUv(5));
    EXPECT_FALSE(sheet.CellUv(6));
    EXPECT_FALSE(sheet.CellUv(-1));
}

TEST(UiSpriteSheet, AGridWithoutCellsIsRefused) {
    engine::SpriteSheet sheet;
    sheet.columns = 0;
    EXPECT_THROW(sheet.OnLoaded(), engine::SceneError);
    sheet.columns = 2;
    sheet.cellSize = {64, 0};
    EXPECT_THROW(sheet.OnLoaded(), engine::SceneError);
    sheet.cellSize = {64, 64};
    EXPECT_NO_THROW(sheet.OnLoaded());
}

}  // namespace
