/*
 * Draws the icons as layers of simple shapes in cell coordinates, where y grows downwards. Later
 * shapes cover earlier ones, so a dark, slightly larger shape usually goes first and leaves a rim
 * around the coloured one. Sheets hands out the drawing functions in cell order; the caller picks
 * the cell before running each, since the icons draw into whichever cell is current.
 */
#include "tools/sprite-sheets/Icons.h"

#include <cmath>
#include <numbers>

namespace sprites {
namespace {

constexpr Rgba kOutline{0.12f, 0.1f, 0.14f};
constexpr Rgba kWhite{1, 1, 1};
constexpr Rgba kGold{0.98f, 0.78f, 0.2f}, kDarkGold{0.8f, 0.55f, 0.08f}, kLightGold{1.0f, 0.9f, 0.5f};
constexpr Rgba kCardboard{0.82f, 0.58f, 0.32f}, kTape{0.95f, 0.8f, 0.55f};

void Coin(Canvas& c) {
    c.Disc({0.5f, 0.5f}, 0.46f, kOutline);
    c.Disc({0.5f, 0.5f}, 0.42f, kDarkGold);
    c.Disc({0.5f, 0.5f}, 0.34f, kGold);
    c.Box({0.44f, 0.28f}, {0.56f, 0.72f}, kLightGold, 0.05f);
}

// The corners are those of the cardboard; the outline reaches 0.03 further out on each side, so
// leave that much room.
void Crate(Canvas& c, float x0, float y0, float x1, float y1) {
    c.Box({x0 - 0.03f, y0 - 0.03f}, {x1 + 0.03f, y1 + 0.03f}, kOutline, 0.05f);
    c.Box({x0, y0}, {x1, y1}, kCardboard, 0.03f);
    // `tape` is half the strip's width. For x from 0.16 to 0.84 it is 0.068, so the strip runs
    // from 0.432 to 0.568.
    const float mid = (x0 + x1) * 0.5f, tape = (x1 - x0) * 0.1f;
    c.Box({mid - tape, y0}, {mid + tape, y1}, kTape);
}

void Box(Canvas& c) { Crate(c, 0.16f, 0.2f, 0.84f, 0.84f); }

// A box before the stamper: the crate with a dashed frame where the stamp goes.
void RawBox(Canvas& c) {
    Box(c);
    // Round ends add 0.02 on both sides: the first dash covers 0.27 to 0.39 and the next starts at
    // 0.43, which leaves a gap of 0.04.
    for (float x : {0.34f, 0.5f, 0.66f}) {
        c.Line({x - 0.05f, 0.34f}, {x + 0.03f, 0.34f}, 0.04f, kOutline);
        c.Line({x - 0.05f, 0.7f}, {x + 0.03f, 0.7f}, 0.04f, kOutline);
    }
}

void ProcessedBox(Canvas& c) {
    Box(c);
    c.Disc({0.5f, 0.52f}, 0.2f, kOutline);
    c.Disc({0.5f, 0.52f}, 0.16f, {0.2f, 0.75f, 0.35f});
    // The two strokes of the tick share the point (0.48, 0.6), where their round ends form the
    // joint.
    c.Line({0.42f, 0.53f}, {0.48f, 0.6f}, 0.06f, kWhite);
    c.Line({0.48f, 0.6f}, {0.6f, 0.44f}, 0.06f, kWhite);
}

void Can(Canvas& c) {
    c.Box({0.24f, 0.1f}, {0.76f, 0.9f}, kOutline, 0.12f);
    c.Box({0.28f, 0.14f}, {0.72f, 0.86f}, {0.9f, 0.2f, 0.2f}, 0.09f);
    c.Box({0.28f, 0.42f}, {0.72f, 0.58f}, kWhite);
}

void Bottle(Canvas& c) {
    // Both outlines come before the fills. The neck's green reaches down to 0.4 and so covers the
    // body's rim between 0.3 and 0.34, joining neck and body.
    c.Box({0.39f, 0.06f}, {0.61f, 0.4f}, kOutline, 0.05f);
    c.Box({0.24f, 0.3f}, {0.76f, 0.94f}, kOutline, 0.12f);
    c.Box({0.43f, 0.1f}, {0.57f, 0.4f}, {0.25f, 0.7f, 0.3f}, 0.03f);
    c.Box({0.28f, 0.34f}, {0.72f, 0.9f}, {0.25f, 0.8f, 0.35f}, 0.09f);
    c.Box({0.28f, 0.55f}, {0.72f, 0.7f}, {0.95f, 0.95f, 0.8f});
}

void Gem(Canvas& c) {
    c.Polygon({{0.5f, 0.05f}, {0.93f, 0.4f}, {0.5f, 0.95f}, {0.07f, 0.4f}}, kOutline);
    c.Polygon({{0.5f, 0.12f}, {0.85f, 0.4f}, {0.5f, 0.86f}, {0.15f, 0.4f}}, {0.65f, 0.3f, 0.9f});
    c.Polygon({{0.5f, 0.12f}, {0.66f, 0.4f}, {0.34f, 0.4f}}, {0.85f, 0.65f, 1.0f});
}

void Pyramid(Canvas& c) {
    c.Polygon({{0.5f, 0.06f}, {0.95f, 0.88f}, {0.05f, 0.88f}}, kOutline);
    c.Polygon({{0.5f, 0.15f}, {0.87f, 0.83f}, {0.13f, 0.83f}}, {1.0f, 0.55f, 0.1f});
    // Covers the right half in a darker orange, as a shaded side.
    c.Polygon({{0.5f, 0.15f}, {0.87f, 0.83f}, {0.5f, 0.83f}}, {0.85f, 0.4f, 0.05f});
}

// The head's fill ends at 0.42 and the body's starts at 0.49, so a dark line stays between them.
void Figure(Canvas& c, Rgba body) {
    c.Disc({0.5f, 0.27f}, 0.19f, kOutline);
    c.Polygon({{0.3f, 0.44f}, {0.7f, 0.44f}, {0.86f, 0.94f}, {0.14f, 0.94f}}, kOutline);
    c.Disc({0.5f, 0.27f}, 0.15f, body);
    c.Polygon({{0.33f, 0.49f}, {0.67f, 0.49f}, {0.8f, 0.9f}, {0.2f, 0.9f}}, body);
}

void FigureYellow(Canvas& c) { Figure(c, {1.0f, 0.85f, 0.15f}); }
void FigureBlue(Canvas& c) { Figure(c, {0.25f, 0.5f, 0.95f}); }

void Ball(Canvas& c) {
    c.Disc({0.5f, 0.5f}, 0.44f, kOutline);
    c.Disc({0.5f, 0.5f}, 0.4f, {0.95f, 0.25f, 0.3f});
    c.Box({0.1f, 0.44f}, {0.9f, 0.56f}, kWhite);
    c.Disc({0.5f, 0.5f}, 0.12f, kOutline);
    c.Disc({0.5f, 0.5f}, 0.08f, kWhite);
}

// The middle crates overlap between 0.5 and 0.54, where the right one is drawn over the left.
void Capacity(Canvas& c) {
    Crate(c, 0.3f, 0.08f, 0.7f, 0.34f);
    Crate(c, 0.14f, 0.38f, 0.54f, 0.64f);
    Crate(c, 0.5f, 0.38f, 0.9f, 0.64f);
    Crate(c, 0.3f, 0.68f, 0.7f, 0.94f);
}

// An upward arrowhead with its tip at y and its arms ending at y + 0.32. The corner at y + 0.14 is
// the notch that makes the polygon concave.
void Chevron(Canvas& c, float y, Rgba color) {
    c.Polygon(
        {{0.5f, y}, {0.88f, y + 0.32f}, {0.72f, y + 0.32f}, {0.5f, y + 0.14f}, {0.28f, y + 0.32f}, {0.12f, y + 0.32f}},
        color);
}

void LoadingSpeed(Canvas& c) {
    // Drawn first because the lower chevron reaches down to 0.66, past the crate's top at 0.62.
    Crate(c, 0.22f, 0.62f, 0.78f, 0.94f);
    Chevron(c, 0.06f, kOutline);
    Chevron(c, 0.1f, {0.2f, 0.85f, 0.4f});
    Chevron(c, 0.3f, kOutline);
    Chevron(c, 0.34f, {0.2f, 0.85f, 0.4f});
}

void Storage(Canvas& c) {
    c.Polygon({{0.5f, 0.06f}, {0.95f, 0.4f}, {0.95f, 0.94f}, {0.05f, 0.94f}, {0.05f, 0.4f}}, kOutline);
    c.Polygon({{0.5f, 0.13f}, {0.89f, 0.43f}, {0.89f, 0.89f}, {0.11f, 0.89f}, {0.11f, 0.43f}}, {0.3f, 0.65f, 0.9f});
    c.Box({0.28f, 0.52f}, {0.72f, 0.89f}, kOutline);
    // The last slat ends at 0.88, just inside the door's lower edge at 0.89.
    for (float y : {0.58f, 0.7f, 0.82f}) c.Box({0.32f, y}, {0.68f, y + 0.06f}, {0.75f, 0.85f, 0.95f});
}

void Gear(Canvas& c, Rgba color) {
    constexpr int kTeeth = 8;
    for (int i = 0; i < kTeeth; ++i) {
        // Teeth stand 45 degrees apart. A tooth's round end reaches 0.4 + 0.09 = 0.49 from the
        // centre, so the gear just fits the cell.
        const float a = float(i) * 2.0f * std::numbers::pi_v<float> / kTeeth;
        const Point from{0.5f + 0.2f * std::cos(a), 0.5f + 0.2f * std::sin(a)};
        const Point to{0.5f + 0.4f * std::cos(a), 0.5f + 0.4f * std::sin(a)};
        c.Line(from, to, 0.18f, kOutline);
        c.Line(from, to, 0.11f, color);
    }
    // Drawn after the teeth to hide their inner ends, which start at 0.2, well within this radius.
    c.Disc({0.5f, 0.5f}, 0.3f, kOutline);
    c.Disc({0.5f, 0.5f}, 0.26f, color);
    c.Disc({0.5f, 0.5f}, 0.1f, kOutline);
}

void RobotSpeed(Canvas& c) {
    Gear(c, {0.7f, 0.75f, 0.8f});
    c.Polygon({{0.56f, 0.02f}, {0.3f, 0.52f}, {0.48f, 0.52f}, {0.42f, 0.98f}, {0.72f, 0.42f}, {0.54f, 0.42f}},
              kOutline);
    c.Polygon({{0.53f, 0.1f}, {0.36f, 0.48f}, {0.52f, 0.48f}, {0.47f, 0.86f}, {0.66f, 0.46f}, {0.5f, 0.46f}}, kGold);
}

void RobotAmount(Canvas& c) {
    Gear(c, {0.7f, 0.75f, 0.8f});
    // The badge comes after the gear to cover its lower right part, and its rim ends at 0.98,
    // still inside the cell.
    c.Disc({0.74f, 0.74f}, 0.24f, kOutline);
    c.Disc({0.74f, 0.74f}, 0.2f, {0.2f, 0.75f, 0.35f});
    c.Line({0.62f, 0.74f}, {0.86f, 0.74f}, 0.07f, kWhite);
    c.Line({0.74f, 0.62f}, {0.74f, 0.86f}, 0.07f, kWhite);
}

void BeltSpeed(Canvas& c) {
    c.Box({0.04f, 0.3f}, {0.96f, 0.7f}, kOutline, 0.2f);
    c.Box({0.08f, 0.34f}, {0.92f, 0.66f}, {0.35f, 0.37f, 0.42f}, 0.16f);
    // Each arrow is 0.28 wide, so the second starts at 0.48, where the first one's tip ends.
    for (float x : {0.2f, 0.48f}) {
        c.Polygon(
            {{x, 0.38f}, {x + 0.12f, 0.38f}, {x + 0.28f, 0.5f}, {x + 0.12f, 0.62f}, {x, 0.62f}, {x + 0.16f, 0.5f}},
            {1.0f, 0.8f, 0.15f});
    }
}

}  // namespace

// An icon's position in its list is its cell index, so reordering a list moves pictures to other
// indices. Columns times rows must cover the list: item-icons has 5 x 2 cells for ten icons, and
// FigureBlue, at index 7, lands in column 2 of row 1.
std::vector<Sheet> Sheets() {
    return {
        {"text-sprites", 1, 1, {Coin}},
        // Box, ProcessedBox, Product1, Product2, Product3, FigureYellow, Ball, FigureBlue, Product4,
        // RawBox.
        {"item-icons", 5, 2, {Box, ProcessedBox, Can, Bottle, Gem, FigureYellow, Ball, FigureBlue, Pyramid, RawBox}},
        // player_capacity, player_loading_speed, offload_storage, robotic_transfer_speed,
        // robotic_transfer_amount, belt_speed.
        {"stat-icons", 3, 2, {Capacity, LoadingSpeed, Storage, RobotSpeed, RobotAmount, BeltSpeed}},
    };
}

}  // namespace sprites
