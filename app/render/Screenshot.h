#pragma once
// Writes the frame just drawn (the back buffer, before the swap) to a PNG file.

#include <string>

namespace app {

// Reads `width` x `height` pixels and writes them to `path` (its folder is made if needed);
// returns an error text, or "" when written.
std::string WriteScreenshot(const std::string& path, int width, int height);

}  // namespace app
