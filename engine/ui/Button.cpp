#include "engine/ui/Button.h"

namespace engine {

ScreenRect Button::Rect(Vector2 screenSize) const {
    const float right = screenSize.x - size.x, bottom = screenSize.y - size.y;
    switch (anchor) {
        case UiAnchor::TopLeft: return {{offset.x, offset.y}, size};
        case UiAnchor::TopRight: return {{right - offset.x, offset.y}, size};
        case UiAnchor::BottomLeft: return {{offset.x, bottom - offset.y}, size};
        case UiAnchor::BottomRight: return {{right - offset.x, bottom - offset.y}, size};
        case UiAnchor::Center: break;
    }
    return {{right * 0.5f + offset.x, bottom * 0.5f + offset.y}, size};
}

}  // namespace engine
