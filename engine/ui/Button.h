#pragma once
// A screen-space button: a rectangle, a rich-text label, and an event raised when it is
// clicked (see UiInput). Its rectangle is its object's UiRect when it has one; otherwise its
// own anchor, offset and size, placed in its parent's rectangle (see UiLayout) or, for a
// button on no object, against the screen.

#include <string>

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/UiAnchor.h"

namespace engine {

class Button : public Component {
public:
    // The point of the parent rectangle (or the screen) the button sits against.
    UiAnchor anchor = UiAnchor::Center;
    // Distance from the anchor in reference pixels, pointing into the parent for edge anchors
    // (so (16, 16) keeps a gap of 16 from both edges); right and down on centred axes.
    Vector2 offset;
    // Width and height in reference pixels.
    Vector2 size{160.0f, 48.0f};
    // When false the button is drawn dimmed and swallows presses without clicking.
    bool interactable = true;
    // The label; may carry rich-text tags.
    std::string label;
    // Raised on a click: pointer down and up both on this button.
    Event<> onClick;

    // The rectangle of the button's own fields against a whole screen of `screenSize`.
    ScreenRect Rect(Vector2 screenSize) const;
    // Where the button lies on a screen of `screenSize`: its object's layout (UiLayout), or
    // Rect for a button made on its own.
    ScreenRect LayoutRect(Vector2 screenSize) const;
    // Whether `screenPoint` falls on the button (see ScreenRect::Contains for the edges).
    bool HitTest(Vector2 screenPoint, Vector2 screenSize) const { return LayoutRect(screenSize).Contains(screenPoint); }

    // The fields scene files may set (the click listeners are added in code).
    static void Describe(auto& type) {
        type.Field("anchor", &Button::anchor);
        type.Field("offset", &Button::offset);
        type.Field("size", &Button::size);
        type.Field("interactable", &Button::interactable);
        type.Field("label", &Button::label);
    }
};

}  // namespace engine
