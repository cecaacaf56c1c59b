#include "app/ui/RichTextPainter.h"

#include "app/render/ScreenPainter.h"

namespace app {
namespace {

// A sprite takes about one wide glyph: the icon plus a little air on each side.
constexpr float kSpriteAdvance = 1.0f;
constexpr float kSpriteSize = 0.9f;
constexpr float kCoinRadius = 0.4f;

float RunWidth(const ScreenPainter& painter, const engine::RichRun& run, float size) {
    return run.kind == engine::RichRun::Kind::Sprite ? size * kSpriteAdvance : painter.TextWidth(run.text, size);
}

// The sheet's cell in its own colours; the gold disc when the sheet cannot be drawn.
void DrawSprite(ScreenPainter& painter, const engine::RichRun& run, float x, float y, float size, float alpha) {
    const float side = size * kSpriteSize, inset = (size * kSpriteAdvance - side) * 0.5f;
    if (painter.Sprite({run.sheet, run.index}, x + inset, y + (size - side) * 0.5f, side, side, {1, 1, 1, alpha}))
        return;
    engine::Color coin = kCoinColor;
    coin.a *= alpha;
    painter.Disc(x + size * 0.5f * kSpriteAdvance, y + size * 0.5f, size * kCoinRadius, coin);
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
        if (run.kind == engine::RichRun::Kind::Sprite) {
            DrawSprite(painter, run, x, y, size, alpha);
        } else {
            engine::Color c = run.color;
            c.a *= alpha;
            painter.Text(run.text, x, y, size, c);
        }
        x += RunWidth(painter, run, size);
    }
}

}  // namespace app
