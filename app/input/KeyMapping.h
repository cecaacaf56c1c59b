#pragma once
// Which engine key a physical SDL key is. The engine's keys are physical keys named as on a
// US keyboard, so the mapping goes by scancode: WASD stays under the same fingers on any layout.

#include <optional>

#include <SDL_scancode.h>

#include "engine/input/Key.h"

namespace app {

// The engine key for a scancode, or nullopt for keys the engine does not know.
std::optional<engine::Key> KeyFromScancode(SDL_Scancode scancode);
// A scancode that maps to `key` (SDL_SCANCODE_UNKNOWN for None), so scripts can type keys
// through the same path as the keyboard.
SDL_Scancode ScancodeOf(engine::Key key);

}  // namespace app
