#pragma once
// The application icon: a stack of three boxes and a coin on a bright tile.

#include <vector>

#include "tools/sprite-sheets/Canvas.h"

namespace appicon {

// The sizes the icon is drawn at, in pixels (square); each goes into hicolor/<N>x<N>/apps.
const std::vector<int>& Sizes();
// Draws the icon into the canvas's current cell.
void Draw(sprites::Canvas& canvas);

}  // namespace appicon
