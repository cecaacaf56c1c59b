#pragma once
// A sprite: one cell of a named sprite sheet ("text-sprites" index 0 is the coin).

#include <string>

namespace engine {

struct SpriteRef {
    // The sheet's name; empty for no sprite.
    std::string sheet;
    // The cell, counted left to right, top to bottom.
    int index = 0;

    bool empty() const { return sheet.empty(); }
    bool operator==(const SpriteRef&) const = default;

    static void Describe(auto& type) {
        type.Field("sheet", &SpriteRef::sheet);
        type.Field("index", &SpriteRef::index);
    }
};

}  // namespace engine
