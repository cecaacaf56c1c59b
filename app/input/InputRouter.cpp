#include "app/input/InputRouter.h"

#include "app/input/KeyMapping.h"
#include "engine/input/Keyboard.h"
#include "engine/input/MoveInput.h"
#include "engine/loop/Engine.h"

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
        case SDL_MOUSEMOTION: HandleMouse(event, {float(windowWidth), float(windowHeight)}); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: HandleFinger(event.tfinger, {float(windowWidth), float(windowHeight)}); break;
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

void InputRouter::HandleMouse(const SDL_Event& event, engine::Vector2 screen) {
    if (event.type == SDL_MOUSEMOTION) {
        if (event.motion.which == SDL_TOUCH_MOUSEID) return;
        stick_.Drag(kMousePointer, {float(event.motion.x), float(event.motion.y)});
        return;
    }
    const SDL_MouseButtonEvent& b = event.button;
    if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return;
    const engine::Vector2 at{float(b.x), float(b.y)};
    event.type == SDL_MOUSEBUTTONDOWN ? PointerDown(kMousePointer, at, screen) : PointerUp(kMousePointer, at, screen);
}

void InputRouter::HandleFinger(const SDL_TouchFingerEvent& f, engine::Vector2 screen) {
    // With SDL_HINT_MOUSE_TOUCH_EVENTS on, mouse clicks come back as fingers of this device.
    if (f.touchId == SDL_MOUSE_TOUCHID) return;
    const engine::Vector2 at{f.x * screen.x, f.y * screen.y};
    const long id = static_cast<long>(f.fingerId);
    if (f.type == SDL_FINGERDOWN) PointerDown(id, at, screen);
    if (f.type == SDL_FINGERMOTION) stick_.Drag(id, at);
    if (f.type == SDL_FINGERUP) PointerUp(id, at, screen);
}

void InputRouter::PointerDown(long pointer, engine::Vector2 at, engine::Vector2 screen) {
    if (!ui_.PointerDown(pointer, at, screen, Buttons())) stick_.Press(pointer, at);
}

void InputRouter::PointerUp(long pointer, engine::Vector2 at, engine::Vector2 screen) {
    if (!ui_.PointerUp(pointer, at, screen, Buttons())) stick_.Release(pointer);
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
    stickSteered_ = stick_.isHeld();
}

void InputRouter::Reset() {
    keyboard_.Reset();
    stick_.Cancel();
    ui_.Cancel();
    move_.Release();
}

}  // namespace app
