/*
 * Places a button by its object's layout when attached, otherwise by its own fields against the
 * whole screen.
 */
#include "engine/ui/Button.h"

#include "engine/ui/UiLayout.h"

namespace engine {

ScreenRect Button::Rect(Vector2 screenSize) const { return PlaceRect(anchor, offset, size, {{}, screenSize}); }

ScreenRect Button::LayoutRect(Vector2 screenSize) const {
    return attached() ? UiLayout::RectOf(gameObject(), screenSize) : Rect(screenSize);
}

}  // namespace engine
