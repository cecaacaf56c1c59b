/*
 * Resolves a control's window rectangle by climbing its parents and placing each level on the way
 * back down. RectOf looks up the scale once, and Resolve recurses until it meets a canvas or runs
 * out of parents. Each object is then placed by its anchor through PlaceRect, or by ListSlot when
 * its parent has an enabled list.
 */
#include "engine/ui/UiLayout.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/VerticalList.h"

namespace engine {
namespace {

const GameObject* ParentOf(const GameObject& object) {
    const Transform* parent = object.transform().parent();
    return parent ? &parent->gameObject() : nullptr;
}

// Accepts null so that top-level objects need no check of their own. A disabled list counts as
// none, and the children fall back to their own anchors.
const VerticalList* ListOf(const GameObject* object) {
    const VerticalList* list = object ? object->GetComponent<VerticalList>() : nullptr;
    return list && list->enabled() ? list : nullptr;
}

}  // namespace

float UiLayout::Scale(const GameObject& object, Vector2 screenSize) {
    const UiCanvas* canvas = object.GetComponentInParent<UiCanvas>();
    return canvas ? canvas->ScaleFor(screenSize) : 1.0f;
}

ScreenRect UiLayout::RectOf(const GameObject& object, Vector2 screenSize) {
    return Resolve(object, screenSize, Scale(object, screenSize));
}

std::optional<UiPlacement> UiLayout::PlacementOf(const GameObject& object) {
    // A UiRect wins when the object also has a Button.
    if (const UiRect* rect = object.GetComponent<UiRect>()) return UiPlacement{rect->anchor, rect->offset, rect->size};
    if (const Button* button = object.GetComponent<Button>())
        return UiPlacement{button->anchor, button->offset, button->size};
    return std::nullopt;
}

bool UiLayout::IsLaidOut(const GameObject& object) {
    for (const GameObject* o = &object; o; o = ParentOf(*o))
        if (o->GetComponent<UiCanvas>() || PlacementOf(*o)) return true;
    return false;
}

// The scale is the same for the whole chain up to the canvas, which is the whole screen.
ScreenRect UiLayout::Resolve(const GameObject& object, Vector2 screenSize, float scale) {
    const ScreenRect screen{{}, screenSize};
    // Ends the climb, so a UiRect on the canvas object itself has no effect on its rectangle.
    if (object.GetComponent<UiCanvas>()) return screen;
    const GameObject* parent = ParentOf(object);
    const ScreenRect parentRect = parent ? Resolve(*parent, screenSize, scale) : screen;
    const std::optional<UiPlacement> own = PlacementOf(object);
    // Tested before the list, so a child without a placement gets the list's whole rectangle
    // rather than a slot.
    if (!own) return parentRect;
    if (ListOf(parent)) return ListSlot(*parent, object, parentRect, scale);
    // Only the object's own values are scaled; parentRect is already in window coordinates.
    return PlaceRect(own->anchor, own->offset * scale, own->size * scale, parentRect);
}

ScreenRect UiLayout::ListSlot(const GameObject& list, const GameObject& child, const ScreenRect& listRect,
                              float scale) {
    // Resolve calls this only after ListOf found the list; any other caller must check that first,
    // as null would be dereferenced here.
    const VerticalList& settings = *ListOf(&list);
    const float pad = settings.padding * scale;
    // Narrowed across only; the top padding goes into y instead.
    const ScreenRect inner{{listRect.min.x + pad, listRect.min.y}, {listRect.size.x - 2.0f * pad, listRect.size.y}};
    float y = listRect.min.y + pad;
    const Transform& t = list.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        const GameObject& sibling = t.GetChild(i).gameObject();
        const std::optional<UiPlacement> p = PlacementOf(sibling);
        // The same filter as in VerticalList::ContentHeight; the two must agree or the reported
        // height no longer matches the slots.
        if (!sibling.activeSelf() || !p) continue;
        const float height = p->size.y * scale;
        if (&sibling == &child) {
            // Only the horizontal result is used, so a Stretch child takes its width from the
            // padded rectangle but keeps its own height.
            const ScreenRect across = PlaceRect(p->anchor, p->offset * scale, p->size * scale, inner);
            return {{across.min.x, y}, {across.size.x, height}};
        }
        // With padding 10, spacing 8 and scale 0.5, a first child 40 high sits at 5 and the next
        // at 5 + 20 + 4 = 29 below the list's top.
        y += height + settings.spacing * scale;
    }
    // An inactive child takes no room; were it shown now it would come after the others.
    const UiPlacement own = PlacementOf(child).value_or(UiPlacement{});
    const ScreenRect across = PlaceRect(own.anchor, own.offset * scale, own.size * scale, inner);
    return {{across.min.x, y}, {across.size.x, own.size.y * scale}};
}

}  // namespace engine
