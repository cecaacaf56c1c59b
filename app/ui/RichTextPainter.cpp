#include "app/ui/RichTextPainter.h"

#include "app/render/ScreenPainter.h"

namespace app {
namespace {

// A sprite takes about one wide glyph: the coin plus a little air on each side.
constexpr float kSpriteAdvance = 1.0f;
constexpr float kCoinRadius = 0.4f;

float RunWidth(const ScreenPainter& painter, const engine::RichRun& run, float size) {
    return run.kind == engine::RichRun::Kind::Sprite ? size * kSpriteAdvance : painter.TextWidth(run.text, size);
}

}  // namespace

float RichTextWidth(const ScreenPainter& painter, const std::vector<engine::RichRun>& runs, float size) {
    float width = 0.0f;
    for (const engine::RichRun& run : runs) width += RunWidth(painter, run, size);
    return width;
}

void DrawRichText(ScreenPainter& painter, const std::vector<engine::RichRun>& runs, float x, float y, float size,
                  float alpha) {
    for (const engine::RichRun& run : runs) {
        engine::Color c = run.kind == engine::RichRun::Kind::Sprite ? kCoinColor : run.color;
        c.a *= alpha;
        if (run.kind == engine::RichRun::Kind::Sprite) {
            // Every sheet draws as the coin until sprite sheets have pictures of their own.
            painter.Disc(x + size * 0.5f * kSpriteAdvance, y + size * 0.5f, size * kCoinRadius, c);
        } else {
            painter.Text(run.text, x, y, size, c);
        }
        x += RunWidth(painter, run, size);
    }
}

}  // namespace app
