#include "tools/app-icon/AppIcon.h"

namespace appicon {

using sprites::Canvas;
using sprites::Rgba;

namespace {

constexpr Rgba kOutline{0.12f, 0.1f, 0.14f};
constexpr Rgba kTile{0.12f, 0.62f, 0.68f}, kTileLight{0.3f, 0.76f, 0.8f};
constexpr Rgba kCardboard{0.86f, 0.62f, 0.34f}, kCardboardShade{0.7f, 0.47f, 0.24f}, kTape{0.97f, 0.85f, 0.6f};
constexpr Rgba kGold{0.98f, 0.8f, 0.2f}, kDarkGold{0.8f, 0.55f, 0.08f}, kLightGold{1.0f, 0.92f, 0.55f};

// A rounded, outlined tile with a lighter upper half: the icon reads on dark and light panels
// alike, and the cardboard stands out against it.
void Tile(Canvas& c) {
    c.Box({0.04f, 0.04f}, {0.96f, 0.96f}, kOutline, 0.2f);
    c.Box({0.07f, 0.07f}, {0.93f, 0.93f}, kTile, 0.17f);
    c.Box({0.07f, 0.07f}, {0.93f, 0.45f}, kTileLight, 0.17f);
    c.Box({0.07f, 0.3f}, {0.93f, 0.45f}, kTileLight);
}

// One box of the stack: outlined, a shaded lower edge and the tape across its top.
void StackedBox(Canvas& c, float x0, float y0, float x1, float y1) {
    c.Box({x0 - 0.025f, y0 - 0.025f}, {x1 + 0.025f, y1 + 0.025f}, kOutline, 0.04f);
    c.Box({x0, y0}, {x1, y1}, kCardboard, 0.025f);
    c.Box({x0, y1 - (y1 - y0) * 0.22f}, {x1, y1}, kCardboardShade, 0.025f);
    const float mid = (x0 + x1) * 0.5f, tape = (x1 - x0) * 0.09f;
    c.Box({mid - tape, y0}, {mid + tape, y1 - (y1 - y0) * 0.22f}, kTape);
}

void Coin(Canvas& c, float x, float y, float r) {
    c.Disc({x, y}, r, kOutline);
    c.Disc({x, y}, r * 0.9f, kDarkGold);
    c.Disc({x, y}, r * 0.72f, kGold);
    c.Box({x - r * 0.14f, y - r * 0.42f}, {x + r * 0.14f, y + r * 0.42f}, kLightGold, r * 0.1f);
}

}  // namespace

const std::vector<int>& Sizes() {
    static const std::vector<int> sizes{64, 128, 256};
    return sizes;
}

void Draw(Canvas& c) {
    Tile(c);
    // Bottom to top, each box a little narrower and set off to a side, as a carried stack sways.
    StackedBox(c, 0.2f, 0.64f, 0.68f, 0.84f);
    StackedBox(c, 0.25f, 0.42f, 0.67f, 0.61f);
    StackedBox(c, 0.22f, 0.21f, 0.6f, 0.39f);
    Coin(c, 0.74f, 0.7f, 0.15f);
}

}  // namespace appicon
