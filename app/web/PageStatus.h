#pragma once
// The page's status line (the "Loading" text over the canvas): where a start-up error or a
// broken scene is told to the player, who has no console to read.

#include <string>

namespace app {

// Shows `text` in the status line; it stays, whatever emscripten's loader shows next.
void ShowOnPage(const std::string& text);

}  // namespace app
