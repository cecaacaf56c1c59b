#pragma once
// Lays out the active children of its object top to bottom: the first sits `padding` below
// the top of the object's rectangle, each next one `spacing` below the one before. A child
// keeps its own height and its horizontal placement (its anchor and offset inside the
// rectangle narrowed by `padding` on both sides); its vertical anchor and offset are not used.
// Inactive children and children without a rectangle take no room. Values in reference pixels.

#include "engine/scene/Component.h"

namespace engine {

class VerticalList : public Component {
public:
    float spacing = 8.0f;
    float padding = 0.0f;

    // The height the active children take, padding above and below included.
    float ContentHeight() const;

    static void Describe(auto& type) {
        type.Field("spacing", &VerticalList::spacing);
        type.Field("padding", &VerticalList::padding);
    }
};

}  // namespace engine
