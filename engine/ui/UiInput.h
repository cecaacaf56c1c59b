#pragma once
// Turns pointer presses in screen pixels into button clicks. A press goes to the topmost
// button under it; it clicks when released over that same button, and only if the button is
// interactable. A press on any button is swallowed, so the caller does not also steer with it.

#include <map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"

namespace engine {

class Button;
class SceneManager;

class UiInput {
public:
    // A pointer went down at `point`; `buttons` are in drawing order (the last is topmost).
    // True when a button took the press (the caller must then ignore it).
    bool PointerDown(long pointer, Vector2 point, Vector2 screenSize, const std::vector<Button*>& buttons);
    // The pointer went up; raises the click when the press's button is still the topmost one
    // under `point` and interactable. True when the press had been taken by a button.
    bool PointerUp(long pointer, Vector2 point, Vector2 screenSize, const std::vector<Button*>& buttons);
    // Forgets every press without clicking (e.g. when the window loses focus).
    void Cancel() { pressed_.clear(); }
    // Whether a button holds the press of `pointer`.
    bool IsCaptured(long pointer) const { return pressed_.contains(pointer); }

    // The topmost button under `point`, or nullptr.
    static Button* TopmostAt(Vector2 point, Vector2 screenSize, const std::vector<Button*>& buttons);
    // The active, enabled buttons of every loaded scene in drawing order.
    static std::vector<Button*> Collect(const SceneManager& scenes);

private:
    // Ids rather than pointers: the button may be gone by the time the pointer rises.
    std::map<long, ObjectId> pressed_;
};

}  // namespace engine
