/*
 * Scales by the tighter axis; the check for a non-positive reference side prevents division by
 * zero.
 */
#include "engine/ui/UiCanvas.h"

#include <algorithm>

namespace engine {

float UiCanvas::ScaleFor(Vector2 screenSize) const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    return std::min(screenSize.x / referenceResolution.x, screenSize.y / referenceResolution.y);
}

}  // namespace engine
