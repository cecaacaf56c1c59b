#pragma once
// Draws parsed rich text with the screen painter: text runs in their colours, sprite runs as
// their sheet's cell in its own colours (the gold coin disc when the sheet cannot be drawn).

#include <vector>

#include "engine/ui/RichText.h"

namespace app {

class ScreenPainter;

// The gold of the coin disc: the money counter's, and the stand-in for a sprite that cannot be drawn.
inline constexpr engine::Color kCoinColor{0.98f, 0.78f, 0.2f, 1.0f};

// Width of `runs` at `size` pixels.
float RichTextWidth(const ScreenPainter& painter, const std::vector<engine::RichRun>& runs, float size);
// Draws `runs` with their top-left corner at (x, y), `size` pixels tall; `alpha` scales every
// run's opacity (dimmed widgets).
void DrawRichText(ScreenPainter& painter, const std::vector<engine::RichRun>& runs, float x, float y, float size,
                  float alpha = 1.0f);

}  // namespace app
