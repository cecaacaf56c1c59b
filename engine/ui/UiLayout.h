#pragma once
// Where screen controls lie. A control's rectangle comes from its object's UiRect (or, when
// it has none, a Button's anchor, offset and size) and is placed inside its parent's
// rectangle; an object with neither takes its parent's rectangle whole, and the top of the
// hierarchy (or a UiCanvas) is the whole screen. Children of an enabled VerticalList are
// stacked by it. Sizes and offsets are in reference pixels, times the scale of the nearest
// UiCanvas above (1 without one, so a layout without a canvas is in window coordinates).

#include <optional>

#include "engine/ui/ScreenRect.h"
#include "engine/ui/UiAnchor.h"

namespace engine {

class GameObject;

// A rectangle as an object describes it, before placement.
struct UiPlacement {
    UiAnchor anchor = UiAnchor::Center;
    Vector2 offset;
    Vector2 size;
};

class UiLayout {
public:
    // Window coordinates per reference pixel for `object` on a screen of `screenSize`.
    static float Scale(const GameObject& object, Vector2 screenSize);
    // The object's rectangle in window coordinates on a screen of `screenSize`.
    static ScreenRect RectOf(const GameObject& object, Vector2 screenSize);
    // The object's own UiRect or Button placement, if it has either.
    static std::optional<UiPlacement> PlacementOf(const GameObject& object);
    // Whether the object is part of a layout: it or an ancestor has a UiRect, a Button or a
    // UiCanvas. Screen labels outside any layout stand at their transform position instead.
    static bool IsLaidOut(const GameObject& object);

private:
    static ScreenRect Resolve(const GameObject& object, Vector2 screenSize, float scale);
    static ScreenRect ListSlot(const GameObject& list, const GameObject& child, const ScreenRect& listRect,
                               float scale);
};

}  // namespace engine
