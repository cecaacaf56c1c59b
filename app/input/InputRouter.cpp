/*
 * Passes keys to the keyboard and pointers to the UI, with the stick taking what the UI declines.
 * Pointer calls change only the UI and the stick; the move input hears of the stick when Publish
 * runs, which remembers in stickSteered_ whether it steered last time.
 */
#include "app/input/InputRouter.h"

#include "engine/input/Keyboard.h"
#include "engine/input/MoveInput.h"
#include "engine/loop/Engine.h"

namespace app {
namespace {

// Return without Alt is no shortcut and goes to the game alone.
WindowAction Shortcut(engine::Key key, bool altHeld) {
    using engine::Key;
    if (key == Key::F11 || (key == Key::Return && altHeld)) return WindowAction::ToggleFullscreen;
    if (key == Key::F1 || key == Key::BackQuote) return WindowAction::ToggleConsole;
    return WindowAction::None;
}

}  // namespace

WindowAction InputRouter::KeyDown(engine::Key key, bool altHeld) {
    if (key == engine::Key::None) return WindowAction::None;
    // The game sees every key, shortcuts too (its developer keys may share them).
    keyboard_.QueuePress(key);
    return Shortcut(key, altHeld);
}

void InputRouter::KeyUp(engine::Key key) {
    if (key != engine::Key::None) keyboard_.QueueRelease(key);
}

void InputRouter::PointerDown(long pointer, engine::Vector2 position, engine::Vector2 windowSize) {
    if (!ui_.PointerDown(pointer, position, windowSize, Buttons())) stick_.Press(pointer, position);
}

void InputRouter::PointerMove(long pointer, engine::Vector2 position, engine::Vector2 /*windowSize*/) {
    stick_.Drag(pointer, position);
}

void InputRouter::PointerUp(long pointer, engine::Vector2 position, engine::Vector2 windowSize) {
    // The stick is told of a release only when the UI does not take it.
    if (!ui_.PointerUp(pointer, position, windowSize, Buttons())) stick_.Release(pointer);
}

std::vector<engine::Button*> InputRouter::Buttons() const {
    if (buttons_) return buttons_();
    engine::Engine* live = engine::Engine::TryCurrent();
    return live ? engine::UiInput::Collect(live->scenes()) : std::vector<engine::Button*>{};
}

void InputRouter::Publish() {
    if (stick_.isHeld()) {
        move_.Steer(stick_.Direction());
    } else if (stickSteered_) {
        // Only the stick's own steering ends here: a script may be steering the same input.
        move_.Release();
    }
    // Set after the branches, so they compare with the previous call: a stick let go between two
    // calls causes one Release, and later calls do nothing.
    stickSteered_ = stick_.isHeld();
}

void InputRouter::Reset() {
    keyboard_.Reset();
    stick_.Cancel();
    ui_.Cancel();
    // Unlike Publish, this lets go of the move input whoever is steering it.
    move_.Release();
}

}  // namespace app
