#pragma once
// Draws parsed rich text with the screen painter: text runs in their colours, the money
// sprite as the gold disc of the money counter, all queued in the painter's one batch.

#include <vector>

#include "engine/ui/RichText.h"

namespace app {

class ScreenPainter;

// The gold of the money counter's coin.
inline constexpr engine::Color kCoinColor{0.98f, 0.78f, 0.2f, 1.0f};

// Width of `runs` at `size` pixels.
float RichTextWidth(const ScreenPainter& painter, const std::vector<engine::RichRun>& runs, float size);
// Draws `runs` with their top-left corner at (x, y), `size` pixels tall; `alpha` scales every
// run's opacity (dimmed widgets).
void DrawRichText(ScreenPainter& painter, const std::vector<engine::RichRun>& runs, float x, float y, float size,
                  float alpha = 1.0f);

}  // namespace app
