#pragma once
// The page's input to the game's input core (app/input): touches with their identifiers
// (several fingers: the first that lands off a button steers the floating stick, others still
// press buttons), the mouse as one more pointer, keys by their DOM codes, and the page's
// visibility. Events are taken from the canvas (pointers) and the window (keys), positions
// in CSS pixels of the page, which the canvas fills from its top left corner, and the
// browser's own handling (scrolling, zooming, made-up mouse events) is stopped for them.

#include <functional>

#include "app/input/InputRouter.h"

namespace engine {
class Keyboard;
class MoveInput;
}  // namespace engine

namespace app {

class WebCanvas;

class WebInput {
public:
    WebInput(engine::Keyboard& keyboard, engine::MoveInput& move, const WebCanvas& canvas);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // Called with false when the page is hidden, true when it shows again.
    void OnVisibility(std::function<void(bool visible)> changed) { visibility_ = std::move(changed); }
    // Writes the stick's direction to the move input, once a frame before it runs.
    void Publish() { router_.Publish(); }
    // Drops held keys and pointers.
    void Reset() { router_.Reset(); }
    const VirtualJoystick& joystick() const { return router_.joystick(); }

    // Event entry points (public for the C callbacks of emscripten/html5.h).
    void Pointer(int phase, long id, float x, float y);
    void Key(const char* code, bool down, bool altHeld);
    void Visibility(bool visible) {
        if (visibility_) visibility_(visible);
    }

private:
    InputRouter router_;
    const WebCanvas& canvas_;
    std::function<void(bool)> visibility_;
};

}  // namespace app
