#pragma once
// The root of a screen layout: everything below it is laid out in reference pixels and scaled
// to the window. The scale is the smaller of the two ratios window / reference, so the whole
// reference rectangle always fits: a 1280 x 720 layout is drawn 1:1 on a 1280 x 720 window and
// at 0.5625 on a 720 x 1280 one, where the canvas is then 1280 reference pixels wide and
// 2276 tall, and edge anchors keep their controls at the window's edges.

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

class UiCanvas : public Component {
public:
    // The window size the layout is written for.
    Vector2 referenceResolution{1280.0f, 720.0f};

    // Window pixels per reference pixel on a window of `screenSize`; 1 for a degenerate
    // reference.
    float ScaleFor(Vector2 screenSize) const;

    static void Describe(auto& type) { type.Field("referenceResolution", &UiCanvas::referenceResolution); }
};

}  // namespace engine
