#include "app/web/WebInput.h"

#include <emscripten/html5.h>

#include <string_view>

#include "app/input/DomKeys.h"
#include "app/web/WebCanvas.h"

namespace app {
namespace {

enum Phase { kDown, kMove, kUp };
// The mouse is one more pointer, apart from every touch identifier (those start at 0).
constexpr long kMouse = -1;
constexpr const char* kCanvas = "#canvas";

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    const int phase = type == EMSCRIPTEN_EVENT_TOUCHSTART ? kDown : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? kMove : kUp;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (!touch.isChanged) continue;
        static_cast<WebInput*>(self)->Pointer(phase, touch.identifier, float(touch.clientX), float(touch.clientY));
    }
    // Handled here: no scrolling, zooming or mouse events made up from the touch.
    return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    const int phase = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? kDown : type == EMSCRIPTEN_EVENT_MOUSEMOVE ? kMove : kUp;
    static_cast<WebInput*>(self)->Pointer(phase, kMouse, float(event->clientX), float(event->clientY));
    return EM_TRUE;
}

// The keys whose browser default (scrolling the page) would fight the game's use of them.
bool ScrollsThePage(std::string_view code) {
    return code == "ArrowUp" || code == "ArrowDown" || code == "ArrowLeft" || code == "ArrowRight" || code == "Space";
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
    if (!event->repeat) static_cast<WebInput*>(self)->Key(event->code, type == EMSCRIPTEN_EVENT_KEYDOWN, event->altKey);
    // Only scrolling is stopped: every other key, F11 and the browser's shortcuts among them,
    // still does what the browser does with it.
    return ScrollsThePage(event->code) && !event->ctrlKey && !event->metaKey;
}

EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    static_cast<WebInput*>(self)->Visibility(!event->hidden);
    return EM_FALSE;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* self) {
    // Keys let go while the page had no focus would otherwise stay held.
    static_cast<WebInput*>(self)->Reset();
    return EM_FALSE;
}

}  // namespace

WebInput::WebInput(engine::Keyboard& keyboard, engine::MoveInput& move, const WebCanvas& canvas)
    : router_(keyboard, move), canvas_(canvas) {
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, VisibilityChanged);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnBlur);
}

WebInput::~WebInput() { emscripten_html5_remove_all_event_listeners(); }

void WebInput::Pointer(int phase, long id, float x, float y) {
    const WebCanvas::Size css = canvas_.CssSize();
    const engine::Vector2 at{x, y}, window{float(css.width), float(css.height)};
    if (phase == kDown)
        router_.PointerDown(id, at, window);
    else if (phase == kMove)
        router_.PointerMove(id, at, window);
    else
        router_.PointerUp(id, at, window);
}

void WebInput::Key(const char* code, bool down, bool altHeld) {
    const std::optional<engine::Key> key = KeyFromDomCode(code);
    if (!key) return;
    // The window's shortcuts (full screen, console, quit) belong to the browser here.
    if (down)
        router_.KeyDown(*key, altHeld);
    else
        router_.KeyUp(*key);
}

}  // namespace app
