#pragma once
// The front end's input, free of any platform: keys to the keyboard, pointers (mouse or
// fingers, told apart by id) first to the UI model's buttons, else to the floating stick,
// whose direction goes to engine::MoveInput. A press on a button never starts the stick; the
// first pointer that does not land on a button steers, and other pointers can still press
// buttons meanwhile. The desktop feeds it from SDL (SdlInput.h), the browser from its events.

#include <functional>
#include <vector>

#include "app/input/VirtualJoystick.h"
#include "engine/input/Key.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UiInput.h"

namespace engine {
class Button;
class Keyboard;
class MoveInput;
}  // namespace engine

namespace app {

// What a window-level shortcut asks of the front end.
enum class WindowAction { None, ToggleFullscreen, ToggleConsole, Quit };

class InputRouter {
public:
    // The buttons that may take a press, in drawing order (the last is topmost).
    using ButtonSource = std::function<std::vector<engine::Button*>()>;

    InputRouter(engine::Keyboard& keyboard, engine::MoveInput& move) : keyboard_(keyboard), move_(move) {}

    // A key went down (a first press: the caller drops auto-repeats); `altHeld` tells whether
    // an Alt key is down, for Alt+Enter. Returns the shortcut the key asks for, if any.
    WindowAction KeyDown(engine::Key key, bool altHeld = false);
    void KeyUp(engine::Key key);
    // A pointer went down, moved or went up at `position`, window pixels with y down, in a
    // window of `windowSize` pixels. `pointer` tells the mouse and fingers apart.
    void PointerDown(long pointer, engine::Vector2 position, engine::Vector2 windowSize);
    // The size is taken for a call like the others; a drag only needs the position.
    void PointerMove(long pointer, engine::Vector2 position, engine::Vector2 windowSize);
    void PointerUp(long pointer, engine::Vector2 position, engine::Vector2 windowSize);
    // Writes the stick's direction to the move input (once per frame, before the frame runs);
    // lets go of the input once when the stick is let go, and leaves it alone otherwise.
    void Publish();
    // Drops held keys, button presses and the stick, e.g. when the window loses focus.
    void Reset();
    const VirtualJoystick& joystick() const { return stick_; }
    // Where buttons come from; by default the live engine's loaded scenes.
    void SetButtonSource(ButtonSource source) { buttons_ = std::move(source); }

private:
    std::vector<engine::Button*> Buttons() const;

    engine::Keyboard& keyboard_;
    engine::MoveInput& move_;
    VirtualJoystick stick_;
    engine::UiInput ui_;
    ButtonSource buttons_;
    // Whether the last Publish steered with the stick.
    bool stickSteered_ = false;
};

}  // namespace app
