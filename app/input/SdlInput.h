#pragma once
// The desktop's SDL events to the platform-free InputRouter: keys by scancode (repeats
// dropped), the left mouse button and fingers as pointers. Mouse events that SDL makes up
// from touches, and fingers it makes up from the mouse, are dropped, so one touch counts once.

#include <SDL_events.h>

#include "app/input/InputRouter.h"

namespace app {

// Hands one event to `router`; `windowWidth` and `windowHeight` place finger positions
// (given 0..1). Returns the shortcut a key asks for, or Quit for SDL's quit event.
WindowAction RouteSdlEvent(InputRouter& router, const SDL_Event& event, int windowWidth, int windowHeight);

}  // namespace app
