#pragma once
// A rectangle on the screen in window coordinates (origin top left, y down).

#include "engine/math/Vector2.h"

namespace engine {

struct ScreenRect {
    Vector2 min;   // Top-left corner.
    Vector2 size;  // Width and height.

    // Whether `p` lies inside: the left and top edges count, the right and bottom ones do
    // not, so buttons that touch never both claim a pixel.
    bool Contains(Vector2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x < min.x + size.x && p.y < min.y + size.y;
    }
    Vector2 max() const { return min + size; }
    Vector2 center() const { return min + size * 0.5f; }
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

}  // namespace engine
