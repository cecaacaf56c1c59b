#pragma once
// The rectangle of a screen control or panel, in reference pixels, placed inside its parent's
// rectangle (the screen for a top-level one); see UiLayout for how rectangles nest and scale.

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiAnchor.h"

namespace engine {

class UiRect : public Component {
public:
    // The point of the parent rectangle this one sits against.
    UiAnchor anchor = UiAnchor::Center;
    // Distance from the anchor; into the parent on edge axes, right and down on centred ones.
    Vector2 offset;
    // Width and height (not used by Stretch).
    Vector2 size{100.0f, 100.0f};

    static void Describe(auto& type) {
        type.Field("anchor", &UiRect::anchor);
        type.Field("offset", &UiRect::offset);
        type.Field("size", &UiRect::size);
    }
};

}  // namespace engine
