// Grid cells to local positions: corners and centres with gaps and swapped axes.
#include <gtest/gtest.h>

#include "engine/loop/Engine.h"
#include "engine/scene/Grid.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace {

using engine::Grid;
using engine::Vector3;
using engine::Vector3Int;

struct GridCase {
    Vector3 size;
    Vector3 gap;
    Grid::CellSwizzle swizzle;
    Vector3Int cell;
    Vector3 corner;
    Vector3 centre;
};

class SceneGridCells : public ::testing::TestWithParam<GridCase> {};

TEST_P(SceneGridCells, CornerAndCentre) {
    const GridCase& c = GetParam();
    engine::Engine engine;
    Grid* grid = engine.scenes().CreateScene("Test").CreateObject("Grid")->AddComponent<Grid>();
    grid->cellSize = c.size;
    grid->cellGap = c.gap;
    grid->cellSwizzle = c.swizzle;
    EXPECT_TRUE(engine::Approximately(grid->CellToLocal(c.cell), c.corner)) << grid->CellToLocal(c.cell);
    EXPECT_TRUE(engine::Approximately(grid->GetCellCenterLocal(c.cell), c.centre)) << grid->GetCellCenterLocal(c.cell);
}

INSTANTIATE_TEST_SUITE_P(
    SceneGridTable, SceneGridCells,
    ::testing::Values(
        // A plain grid of half-unit cells: the stack slots of a storage.
        GridCase{{0.5f, 0.5f, 0.5f}, {0, 0, 0}, Grid::CellSwizzle::XYZ, {0, 3, 0}, {0, 1.5f, 0}, {0.25f, 1.75f, 0.25f}},
        GridCase{{1, 2, 3}, {0, 0, 0}, Grid::CellSwizzle::XYZ, {1, 1, 1}, {1, 2, 3}, {1.5f, 3, 4.5f}},
        // Gaps widen the pitch but not the cell.
        GridCase{{1, 1, 1}, {0.5f, 0, 0.25f}, Grid::CellSwizzle::XYZ, {2, 0, 2}, {3, 0, 2.5f}, {3.5f, 0.5f, 3}},
        // XZY lays the grid's y along local z.
        GridCase{{1, 2, 3}, {0, 0, 0}, Grid::CellSwizzle::XZY, {1, 1, 0}, {1, 0, 2}, {1.5f, 1.5f, 3}},
        // Zero-sized cells put every slot at the origin.
        GridCase{{0, 0, 0}, {0, 0, 0}, Grid::CellSwizzle::XYZ, {4, 7, 1}, {0, 0, 0}, {0, 0, 0}}));

}  // namespace
