/*
 * Adds up the children that UiLayout would stack, in unscaled reference pixels.
 */
#include "engine/ui/VerticalList.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UiLayout.h"

namespace engine {

float VerticalList::ContentHeight() const {
    float height = 2.0f * padding;
    int shown = 0;
    const Transform& t = transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        const GameObject& child = t.GetChild(i).gameObject();
        const std::optional<UiPlacement> p = UiLayout::PlacementOf(child);
        if (!child.activeSelf() || !p) continue;
        height += p->size.y;
        ++shown;
    }
    // Spacing lies only between children: three of height 40 with spacing 8 and padding 10 give 20
    // + 120 + 16 = 156.
    return shown > 1 ? height + spacing * float(shown - 1) : height;
}

}  // namespace engine
