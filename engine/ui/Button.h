#pragma once
// A screen-space button: a rectangle placed against a corner or the centre of the screen,
// a rich-text label, and an event raised when it is clicked (see UiInput).

#include <array>
#include <string>

#include "engine/assets/EnumNames.h"

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

// The screen point a button is placed against.
enum class UiAnchor { TopLeft, TopRight, BottomLeft, BottomRight, Center };
constexpr auto EnumNames(UiAnchor) {
    return std::array{EnumName{"TopLeft", UiAnchor::TopLeft}, EnumName{"TopRight", UiAnchor::TopRight},
                      EnumName{"BottomLeft", UiAnchor::BottomLeft}, EnumName{"BottomRight", UiAnchor::BottomRight},
                      EnumName{"Center", UiAnchor::Center}};
}

// A button's rectangle in screen pixels (origin top left, y down).
struct ScreenRect {
    Vector2 min;   // Top-left corner.
    Vector2 size;  // Width and height.

    // Whether `p` lies inside: the left and top edges count, the right and bottom ones do
    // not, so buttons that touch never both claim a pixel.
    bool Contains(Vector2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x < min.x + size.x && p.y < min.y + size.y;
    }
};

class Button : public Component {
public:
    // Corner or centre of the screen the button sits against.
    UiAnchor anchor = UiAnchor::Center;
    // Distance from the anchor in pixels, pointing into the screen for corner anchors (so
    // (16, 16) keeps a gap of 16 from both edges); right and down for the centre.
    Vector2 offset;
    // Width and height in pixels.
    Vector2 size{160.0f, 48.0f};
    // When false the button is drawn dimmed and swallows presses without clicking.
    bool interactable = true;
    // The label; may carry rich-text tags.
    std::string label;
    // Raised on a click: pointer down and up both on this button.
    Event<> onClick;

    // Where the button lies on a screen of `screenSize` pixels.
    ScreenRect Rect(Vector2 screenSize) const;
    // Whether `screenPoint` falls on the button (see ScreenRect::Contains for the edges).
    bool HitTest(Vector2 screenPoint, Vector2 screenSize) const { return Rect(screenSize).Contains(screenPoint); }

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
