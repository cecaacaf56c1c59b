#include "app/input/InputRouter.h"

#include "app/input/KeyMapping.h"
#include "engine/input/Keyboard.h"
#include "engine/input/MoveInput.h"

namespace app {
namespace {

constexpr long kMousePointer = -1;

WindowAction Shortcut(const SDL_KeyboardEvent& key) {
    const SDL_Scancode code = key.keysym.scancode;
    if (code == SDL_SCANCODE_F11) return WindowAction::ToggleFullscreen;
    if ((code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) && (key.keysym.mod & KMOD_ALT))
        return WindowAction::ToggleFullscreen;
    if (code == SDL_SCANCODE_F1 || code == SDL_SCANCODE_GRAVE) return WindowAction::ToggleConsole;
    return WindowAction::None;
}

}  // namespace

WindowAction InputRouter::Handle(const SDL_Event& event, int windowWidth, int windowHeight) {
    switch (event.type) {
        case SDL_QUIT: return WindowAction::Quit;
        case SDL_KEYDOWN:
        case SDL_KEYUP: return HandleKey(event.key);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: HandleMouse(event); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: HandleFinger(event.tfinger, windowWidth, windowHeight); break;
        default: break;
    }
    return WindowAction::None;
}

WindowAction InputRouter::HandleKey(const SDL_KeyboardEvent& key) {
    if (key.repeat) return WindowAction::None;
    if (auto mapped = KeyFromScancode(key.keysym.scancode)) {
        // The game sees every key, shortcuts too (its developer keys may share them).
        key.type == SDL_KEYDOWN ? keyboard_.QueuePress(*mapped) : keyboard_.QueueRelease(*mapped);
    }
    return key.type == SDL_KEYDOWN ? Shortcut(key) : WindowAction::None;
}

void InputRouter::HandleMouse(const SDL_Event& event) {
    if (event.type == SDL_MOUSEMOTION) {
        if (event.motion.which == SDL_TOUCH_MOUSEID) return;
        stick_.Drag(kMousePointer, {float(event.motion.x), float(event.motion.y)});
        return;
    }
    const SDL_MouseButtonEvent& b = event.button;
    if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return;
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        stick_.Press(kMousePointer, {float(b.x), float(b.y)});
    } else {
        stick_.Release(kMousePointer);
    }
}

void InputRouter::HandleFinger(const SDL_TouchFingerEvent& f, int windowWidth, int windowHeight) {
    // With SDL_HINT_MOUSE_TOUCH_EVENTS on, mouse clicks come back as fingers of this device.
    if (f.touchId == SDL_MOUSE_TOUCHID) return;
    const engine::Vector2 at{f.x * float(windowWidth), f.y * float(windowHeight)};
    const long id = static_cast<long>(f.fingerId);
    if (f.type == SDL_FINGERDOWN) stick_.Press(id, at);
    if (f.type == SDL_FINGERMOTION) stick_.Drag(id, at);
    if (f.type == SDL_FINGERUP) stick_.Release(id);
}

void InputRouter::Publish() {
    if (stick_.isHeld()) {
        move_.Steer(stick_.Direction());
    } else if (move_.isSteering()) {
        move_.Release();
    }
}

void InputRouter::Reset() {
    keyboard_.Reset();
    stick_.Cancel();
    move_.Release();
}

}  // namespace app
