#pragma once
// A sprite sheet: a picture split into a grid of equal cells, numbered left to right, top to
// bottom. The data asset "sprites/<name>" describes the grid; the picture is
// "sprites/<name>.png" beside it, read by the windowed front end.

#include <optional>

#include "engine/assets/DataAsset.h"
#include "engine/math/Vector2Int.h"

namespace engine {

// A cell's corners as fractions of the picture (origin top left).
struct SpriteUv {
    float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
};

class SpriteSheet : public DataAsset {
public:
    // One cell in pixels; the picture must be columns x rows cells.
    Vector2Int cellSize{64, 64};
    int columns = 1;
    int rows = 1;

    int CellCount() const { return columns * rows; }
    // Where cell `index` lies in the picture; nothing for an index outside the grid.
    std::optional<SpriteUv> CellUv(int index) const;
    // The picture's expected size in pixels.
    Vector2Int PictureSize() const { return {cellSize.x * columns, cellSize.y * rows}; }
    // Refuses a grid without cells (SceneError naming the asset).
    void OnLoaded() override;

    static void Describe(auto& type) {
        type.Field("cellSize", &SpriteSheet::cellSize);
        type.Field("columns", &SpriteSheet::columns);
        type.Field("rows", &SpriteSheet::rows);
    }
};

}  // namespace engine
