#pragma once
// The point of its parent's rectangle (the screen for a top-level one) a screen rectangle is
// placed against, and the placement rule every screen control shares.

#include <array>

#include "engine/assets/EnumNames.h"
#include "engine/ui/ScreenRect.h"

namespace engine {

// New names go at the end: scene files may hold the integers.
enum class UiAnchor {
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
    Center,
    TopCenter,
    BottomCenter,
    MiddleLeft,
    MiddleRight,
    // Fills the parent; the offset is the margin on every side and the size is not used.
    Stretch,
};
constexpr auto EnumNames(UiAnchor) {
    return std::array{EnumName{"TopLeft", UiAnchor::TopLeft},
                      EnumName{"TopRight", UiAnchor::TopRight},
                      EnumName{"BottomLeft", UiAnchor::BottomLeft},
                      EnumName{"BottomRight", UiAnchor::BottomRight},
                      EnumName{"Center", UiAnchor::Center},
                      EnumName{"TopCenter", UiAnchor::TopCenter},
                      EnumName{"BottomCenter", UiAnchor::BottomCenter},
                      EnumName{"MiddleLeft", UiAnchor::MiddleLeft},
                      EnumName{"MiddleRight", UiAnchor::MiddleRight},
                      EnumName{"Stretch", UiAnchor::Stretch}};
}

// Places a `size` rectangle against `anchor` of `parent`. On an axis where the anchor is at
// an edge the offset points into the parent (so (16, 16) from a corner keeps a gap of 16
// from both edges); on a centred axis it points right or down.
ScreenRect PlaceRect(UiAnchor anchor, Vector2 offset, Vector2 size, const ScreenRect& parent);

}  // namespace engine
