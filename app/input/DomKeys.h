#pragma once
// Which engine key a browser key is. A DOM KeyboardEvent's `code` names the physical key as
// on a US keyboard ("KeyW", "ArrowUp", "Backquote"), as the engine's keys do, so WASD stays
// under the same fingers on any layout, as on the desktop.

#include <optional>
#include <string_view>

#include "engine/input/Key.h"

namespace app {

// The engine key for a `KeyboardEvent.code`, or nullopt for keys the engine does not know.
std::optional<engine::Key> KeyFromDomCode(std::string_view code);

}  // namespace app
