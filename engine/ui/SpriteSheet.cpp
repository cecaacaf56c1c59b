/*
 * Turns a cell number into corner fractions of the picture, and throws from OnLoaded when the grid
 * or its cells have no extent.
 */
#include "engine/ui/SpriteSheet.h"

#include <fmt/format.h>

#include "engine/assets/SceneError.h"

namespace engine {

std::optional<SpriteUv> SpriteSheet::CellUv(int index) const {
    if (index < 0 || index >= CellCount()) return std::nullopt;
    // Integer remainder and division come before the cast: index 5 in a 4 x 2 grid is column 1,
    // row 1, so u runs 0.25 to 0.5 and v 0.5 to 1.
    const float column = float(index % columns), row = float(index / columns);
    return SpriteUv{column / float(columns), row / float(rows), (column + 1.0f) / float(columns),
                    (row + 1.0f) / float(rows)};
}

void SpriteSheet::OnLoaded() {
    if (columns < 1 || rows < 1 || cellSize.x < 1 || cellSize.y < 1)
        throw SceneError(fmt::format("{}: a sprite sheet needs at least one cell of at least one pixel, got {} x {} "
                                     "cells of {} x {}",
                                     AssetPath(), columns, rows, cellSize.x, cellSize.y));
}

}  // namespace engine
