/*
 * Stores the id of the pressed button per pointer on the way down, then compares it with the
 * topmost button on release. Both steps pick through TopmostAt, so they agree on which button
 * covers a point.
 */
#include "engine/ui/UiInput.h"

#include <algorithm>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"

namespace engine {

bool UiInput::PointerDown(long pointer, Vector2 point, Vector2 screenSize, const std::vector<Button*>& buttons) {
    const Button* hit = TopmostAt(point, screenSize, buttons);
    if (!hit) return false;
    // Buttons that are not interactable capture the press too; interactable is checked only on
    // release.
    pressed_[pointer] = hit->Id();
    return true;
}

bool UiInput::PointerUp(long pointer, Vector2 point, Vector2 screenSize, const std::vector<Button*>& buttons) {
    const auto found = pressed_.find(pointer);
    if (found == pressed_.end()) return false;
    const ObjectId pressed = found->second;
    // The press is dropped before the click is raised, so a click handler already sees the pointer
    // as released.
    pressed_.erase(found);
    Button* hit = TopmostAt(point, screenSize, buttons);
    if (hit && hit->Id() == pressed && hit->interactable) hit->onClick.Raise();
    return true;
}

Button* UiInput::TopmostAt(Vector2 point, Vector2 screenSize, const std::vector<Button*>& buttons) {
    // Searching from the back finds the last drawn button first.
    const auto top =
        std::find_if(buttons.rbegin(), buttons.rend(), [&](const Button* b) { return b->HitTest(point, screenSize); });
    return top == buttons.rend() ? nullptr : *top;
}

std::vector<Button*> UiInput::Collect(const SceneManager& scenes) {
    std::vector<Button*> out;
    for (std::size_t s = 0; s < scenes.sceneCount(); ++s)
        for (GameObject* object : scenes.GetSceneAt(s).AllObjects())
            for (Button* b : object->GetComponents<Button>())
                if (b->isActiveAndEnabled()) out.push_back(b);
    return out;
}

}  // namespace engine
