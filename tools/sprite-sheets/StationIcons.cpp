#include "tools/sprite-sheets/StationIcons.h"

namespace sprites {
namespace {

// Every badge is a disc in its station's colour with a dark rim; the symbol on it is drawn in
// the rim's dark, which reads on the light yellows and cyans as well as on the greens.
constexpr Rgba kInk{0.12f, 0.1f, 0.16f};
constexpr Rgba kPaper{1, 1, 1};

void Badge(Canvas& c, Rgba color) {
    c.Disc({0.5f, 0.5f}, 0.48f, kInk);
    c.Disc({0.5f, 0.5f}, 0.42f, color);
}

// A crate outline with a light face, the thing every station moves.
void Crate(Canvas& c, Point min, Point max) {
    c.Box(min, max, kInk, 0.03f);
    c.Box({min.x + 0.04f, min.y + 0.04f}, {max.x - 0.04f, max.y - 0.04f}, kPaper, 0.02f);
}

void PickUp(Canvas& c) {
    Badge(c, {1.0f, 0.86f, 0.22f});
    Crate(c, {0.3f, 0.56f}, {0.7f, 0.8f});
    c.Polygon({{0.5f, 0.16f}, {0.7f, 0.36f}, {0.3f, 0.36f}}, kInk);
    c.Box({0.44f, 0.34f}, {0.56f, 0.52f}, kInk);
}

// A price tag pointing right, with its string hole.
void Sell(Canvas& c) {
    Badge(c, {0.28f, 0.8f, 0.42f});
    c.Polygon({{0.2f, 0.3f}, {0.58f, 0.3f}, {0.82f, 0.5f}, {0.58f, 0.7f}, {0.2f, 0.7f}}, kInk);
    c.Polygon({{0.25f, 0.35f}, {0.56f, 0.35f}, {0.74f, 0.5f}, {0.56f, 0.65f}, {0.25f, 0.65f}}, kPaper);
    c.Disc({0.62f, 0.5f}, 0.05f, kInk);
    c.Box({0.3f, 0.44f}, {0.5f, 0.48f}, kInk);
    c.Box({0.3f, 0.53f}, {0.46f, 0.57f}, kInk);
}

// An arrow down into an open tray.
void Drop(Canvas& c) {
    Badge(c, {0.32f, 0.86f, 0.94f});
    c.Box({0.44f, 0.16f}, {0.56f, 0.42f}, kInk);
    c.Polygon({{0.3f, 0.4f}, {0.7f, 0.4f}, {0.5f, 0.6f}}, kInk);
    c.Box({0.22f, 0.56f}, {0.3f, 0.8f}, kInk, 0.02f);
    c.Box({0.7f, 0.56f}, {0.78f, 0.8f}, kInk, 0.02f);
    c.Box({0.22f, 0.72f}, {0.78f, 0.8f}, kInk, 0.02f);
}

// A delivery truck seen from the side, driving right.
void Deliver(Canvas& c) {
    Badge(c, {1.0f, 0.6f, 0.2f});
    c.Box({0.16f, 0.32f}, {0.58f, 0.64f}, kInk, 0.02f);
    c.Box({0.2f, 0.36f}, {0.54f, 0.6f}, kPaper);
    c.Polygon({{0.6f, 0.42f}, {0.74f, 0.42f}, {0.84f, 0.54f}, {0.84f, 0.64f}, {0.6f, 0.64f}}, kInk);
    c.Box({0.64f, 0.46f}, {0.73f, 0.53f}, kPaper);
    for (float x : {0.3f, 0.7f}) {
        c.Disc({x, 0.68f}, 0.08f, kInk);
        c.Disc({x, 0.68f}, 0.035f, kPaper);
    }
}

// Two banknotes, one behind the other.
void Bill(Canvas& c, float dx, float dy) {
    c.Box({0.18f + dx, 0.36f + dy}, {0.74f + dx, 0.62f + dy}, kInk, 0.03f);
    c.Box({0.22f + dx, 0.4f + dy}, {0.7f + dx, 0.58f + dy}, kPaper, 0.02f);
    c.Disc({0.46f + dx, 0.49f + dy}, 0.06f, kInk);
}

void Cash(Canvas& c) {
    Badge(c, {0.62f, 0.92f, 0.4f});
    Bill(c, 0.08f, -0.08f);
    Bill(c, 0.0f, 0.06f);
}

// Three boxes stacked, what a generator's pad fills the player's count with.
void Load(Canvas& c) {
    Badge(c, {0.76f, 0.56f, 0.96f});
    Crate(c, {0.22f, 0.52f}, {0.49f, 0.78f});
    Crate(c, {0.51f, 0.52f}, {0.78f, 0.78f});
    Crate(c, {0.365f, 0.24f}, {0.635f, 0.5f});
}

// A shopping bag with its handle.
void Shop(Canvas& c) {
    Badge(c, {1.0f, 0.52f, 0.74f});
    // Wider at the bottom than a padlock's body and with a thin handle, so the two differ.
    c.Ring({0.5f, 0.4f}, 0.12f, 0.08f, kInk);
    c.Polygon({{0.3f, 0.36f}, {0.7f, 0.36f}, {0.8f, 0.8f}, {0.2f, 0.8f}}, kInk);
    c.Polygon({{0.34f, 0.41f}, {0.66f, 0.41f}, {0.74f, 0.75f}, {0.26f, 0.75f}}, kPaper);
    for (float x : {0.41f, 0.59f}) c.Disc({x, 0.48f}, 0.035f, kInk);
}

// A padlock: the area is locked until it is bought.
void Lock(Canvas& c) {
    Badge(c, {0.74f, 0.76f, 0.8f});
    c.Ring({0.5f, 0.42f}, 0.16f, 0.1f, kInk);
    c.Box({0.28f, 0.42f}, {0.72f, 0.8f}, kInk, 0.05f);
    c.Disc({0.5f, 0.57f}, 0.055f, kPaper);
    c.Box({0.475f, 0.57f}, {0.525f, 0.7f}, kPaper);
}

}  // namespace

Sheet StationIcons() { return {"station-icons", 4, 2, {PickUp, Sell, Drop, Deliver, Cash, Load, Shop, Lock}}; }

}  // namespace sprites
