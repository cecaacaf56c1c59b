#pragma once
// SDL events to the engine's input: keys to the keyboard, the left mouse button and fingers
// to the floating stick, whose direction goes to engine::MoveInput. Mouse events that SDL
// makes up from touches are dropped, so one touch counts once.

#include <SDL_events.h>

#include "app/input/VirtualJoystick.h"

namespace engine {
class Keyboard;
class MoveInput;
}  // namespace engine

namespace app {

// What a window-level shortcut asks of the front end.
enum class WindowAction { None, ToggleFullscreen, ToggleConsole, Quit };

class InputRouter {
public:
    InputRouter(engine::Keyboard& keyboard, engine::MoveInput& move) : keyboard_(keyboard), move_(move) {}

    // Handles one event; `windowWidth` and `windowHeight` place finger positions (given 0..1).
    WindowAction Handle(const SDL_Event& event, int windowWidth, int windowHeight);
    // Writes the stick's direction to the move input (once per frame, before the frame runs).
    void Publish();
    // Drops held keys and the stick, e.g. when the window loses focus.
    void Reset();
    const VirtualJoystick& joystick() const { return stick_; }

private:
    WindowAction HandleKey(const SDL_KeyboardEvent& key);
    void HandleMouse(const SDL_Event& event);
    void HandleFinger(const SDL_TouchFingerEvent& finger, int windowWidth, int windowHeight);

    engine::Keyboard& keyboard_;
    engine::MoveInput& move_;
    VirtualJoystick stick_;
};

}  // namespace app
