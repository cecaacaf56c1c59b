/*
 * Splits an anchor into one rule per axis and places both axes with the same arithmetic. Stretch
 * bypasses that split, because its size comes from the parent.
 */
#include "engine/ui/UiAnchor.h"

#include <algorithm>

namespace engine {
namespace {

enum class Edge { Low, Middle, High };

struct AxisEdges {
    Edge x, y;
};

AxisEdges EdgesOf(UiAnchor anchor) {
    switch (anchor) {
        case UiAnchor::TopLeft: return {Edge::Low, Edge::Low};
        case UiAnchor::TopRight: return {Edge::High, Edge::Low};
        case UiAnchor::BottomLeft: return {Edge::Low, Edge::High};
        case UiAnchor::BottomRight: return {Edge::High, Edge::High};
        case UiAnchor::TopCenter: return {Edge::Middle, Edge::Low};
        case UiAnchor::BottomCenter: return {Edge::Middle, Edge::High};
        case UiAnchor::MiddleLeft: return {Edge::Low, Edge::Middle};
        case UiAnchor::MiddleRight: return {Edge::High, Edge::Middle};
        case UiAnchor::Center:
        case UiAnchor::Stretch: break;
    }
    // Center ends up here; PlaceRect handles Stretch before it asks for edges.
    return {Edge::Middle, Edge::Middle};
}

float Place(Edge edge, float offset, float size, float parentMin, float parentSize) {
    switch (edge) {
        case Edge::Low: return parentMin + offset;
        // Subtracting the offset makes a positive one point inwards: size 100, offset 16 in a
        // parent from 0 to 800 gives 684, leaving a gap of 16.
        case Edge::High: return parentMin + parentSize - size - offset;
        case Edge::Middle: break;
    }
    return parentMin + (parentSize - size) * 0.5f + offset;
}

}  // namespace

ScreenRect PlaceRect(UiAnchor anchor, Vector2 offset, Vector2 size, const ScreenRect& parent) {
    if (anchor == UiAnchor::Stretch) {
        // The margin is taken from both sides and clamped: a parent 20 wide with offset 16 gives
        // 0, not -12.
        const Vector2 inner{std::max(0.0f, parent.size.x - 2.0f * offset.x),
                            std::max(0.0f, parent.size.y - 2.0f * offset.y)};
        return {parent.min + offset, inner};
    }
    const AxisEdges e = EdgesOf(anchor);
    return {{Place(e.x, offset.x, size.x, parent.min.x, parent.size.x),
             Place(e.y, offset.y, size.y, parent.min.y, parent.size.y)},
            size};
}

}  // namespace engine
