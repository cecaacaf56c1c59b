#pragma once
// SDL events to the engine's input: keys to the keyboard, the left mouse button and fingers
// first to the UI model's buttons, else to the floating stick, whose direction goes to
// engine::MoveInput (a press on a button never starts the stick). Mouse events that SDL
// makes up from touches are dropped, so one touch counts once.

#include <functional>
#include <vector>

#include <SDL_events.h>

#include "app/input/VirtualJoystick.h"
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

    // Handles one event; `windowWidth` and `windowHeight` place finger positions (given 0..1).
    WindowAction Handle(const SDL_Event& event, int windowWidth, int windowHeight);
    // Writes the stick's direction to the move input (once per frame, before the frame runs);
    // lets go of the input once when the stick is let go, and leaves it alone otherwise.
    void Publish();
    // Drops held keys and the stick, e.g. when the window loses focus.
    void Reset();
    const VirtualJoystick& joystick() const { return stick_; }
    // Where buttons come from; by default the live engine's loaded scenes.
    void SetButtonSource(ButtonSource source) { buttons_ = std::move(source); }

private:
    WindowAction HandleKey(const SDL_KeyboardEvent& key);
    void HandleMouse(const SDL_Event& event, engine::Vector2 screen);
    void HandleFinger(const SDL_TouchFingerEvent& finger, engine::Vector2 screen);
    // A pointer went down or up: buttons first, then the stick.
    void PointerDown(long pointer, engine::Vector2 at, engine::Vector2 screen);
    void PointerUp(long pointer, engine::Vector2 at, engine::Vector2 screen);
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
