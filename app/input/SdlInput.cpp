/*
 * Sorts SDL events by type and turns them into InputRouter calls. Keys are translated by
 * KeyFromScancode first, while mouse and finger events share the router's pointer calls, told
 * apart by id and both given in window pixels. Only a key press or the quit event can return an
 * action.
 */
#include "app/input/SdlInput.h"

#include <optional>

#include "app/input/KeyMapping.h"

namespace app {
namespace {

// The mouse's pointer id; SDL's finger ids are other numbers.
constexpr long kMousePointer = -1;

WindowAction RouteKey(InputRouter& router, const SDL_KeyboardEvent& key) {
    if (key.repeat) return WindowAction::None;
    const std::optional<engine::Key> mapped = KeyFromScancode(key.keysym.scancode);
    if (!mapped) return WindowAction::None;
    // A release never asks for a shortcut, so an action fires once per press.
    if (key.type == SDL_KEYUP) {
        router.KeyUp(*mapped);
        return WindowAction::None;
    }
    // The Alt state comes from the event itself, and KMOD_ALT covers the left and the right key.
    return router.KeyDown(*mapped, (key.keysym.mod & KMOD_ALT) != 0);
}

void RouteMouse(InputRouter& router, const SDL_Event& event, engine::Vector2 window) {
    // SDL_Event is a union, so motion is handled before `event.button` is read. Motion is passed
    // on whether or not a button is down.
    if (event.type == SDL_MOUSEMOTION) {
        if (event.motion.which == SDL_TOUCH_MOUSEID) return;
        router.PointerMove(kMousePointer, {float(event.motion.x), float(event.motion.y)}, window);
        return;
    }
    const SDL_MouseButtonEvent& b = event.button;
    if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return;
    const engine::Vector2 at{float(b.x), float(b.y)};
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        router.PointerDown(kMousePointer, at, window);
    } else {
        router.PointerUp(kMousePointer, at, window);
    }
}

void RouteFinger(InputRouter& router, const SDL_TouchFingerEvent& f, engine::Vector2 window) {
    // With SDL_HINT_MOUSE_TOUCH_EVENTS on, mouse clicks come back as fingers of this device.
    if (f.touchId == SDL_MOUSE_TOUCHID) return;
    // Finger positions are fractions of the window: 0.5 in a window 800 wide becomes 400, the same
    // unit as the mouse.
    const engine::Vector2 at{f.x * window.x, f.y * window.y};
    const long id = static_cast<long>(f.fingerId);
    if (f.type == SDL_FINGERDOWN) router.PointerDown(id, at, window);
    if (f.type == SDL_FINGERMOTION) router.PointerMove(id, at, window);
    if (f.type == SDL_FINGERUP) router.PointerUp(id, at, window);
}

}  // namespace

WindowAction RouteSdlEvent(InputRouter& router, const SDL_Event& event, int windowWidth, int windowHeight) {
    const engine::Vector2 window{float(windowWidth), float(windowHeight)};
    switch (event.type) {
        case SDL_QUIT: return WindowAction::Quit;
        case SDL_KEYDOWN:
        case SDL_KEYUP: return RouteKey(router, event.key);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: RouteMouse(router, event, window); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: RouteFinger(router, event.tfinger, window); break;
        default: break;
    }
    // Pointer events and types not handled above ask nothing of the window.
    return WindowAction::None;
}

}  // namespace app
