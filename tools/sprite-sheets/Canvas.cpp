/*
 * Rasterises shapes into a grid of square cells held as float colours. Each shape method only
 * supplies an inside test; Fill samples it over the current cell and blends the colour into the
 * shared pixels. Cell moves the origin that Fill uses, so it has to come before the shapes meant
 * for that cell. Parts of a shape beyond 0..1 are cut off at the cell's edge, and WritePng
 * converts the pixels to bytes at the end.
 */
#include "tools/sprite-sheets/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <stb_image_write.h>

namespace sprites {
namespace {

constexpr int kSamples = 4;

float DistanceToSegment(Point p, Point a, Point b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length2 = dx * dx + dy * dy;
    // Clamping t to the segment gives lines their round ends. With a equal to b, t is 0 and the
    // line becomes a dot.
    const float t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Source-over blending with colours not premultiplied by alpha, hence the division by `out`. An
// opaque colour at coverage 0.5 over an empty pixel keeps its full colour and gets alpha 0.5.
Rgba Over(Rgba dst, Rgba src, float coverage) {
    const float a = src.a * coverage, out = a + dst.a * (1 - a);
    if (out <= 0) return {0, 0, 0, 0};
    auto mix = [&](float s, float d) { return (s * a + d * dst.a * (1 - a)) / out; };
    return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), out};
}

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

Canvas::Canvas(int cell, int columns, int rows)
    : cell_(cell),
      width_(cell * columns),
      height_(cell * rows),
      pixels_(std::size_t(width_ * height_), Rgba{0, 0, 0, 0}) {}

// Counts row by row: with 64-pixel cells in 5 columns, index 7 is column 2, row 1, so the origin
// is (128, 64). The index must lie from 0 to columns * rows - 1.
void Canvas::Cell(int index) {
    const int columns = width_ / cell_;
    originX_ = (index % columns) * cell_;
    originY_ = (index / columns) * cell_;
}

void Canvas::Fill(const std::function<bool(Point)>& inside, Rgba color) {
    for (int y = 0; y < cell_; ++y)
        for (int x = 0; x < cell_; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    hits += inside({(float(x) + (float(sx) + 0.5f) / kSamples) / float(cell_),
                                    (float(y) + (float(sy) + 0.5f) / kSamples) / float(cell_)});
            if (hits == 0) continue;
            Rgba& p = pixels_[std::size_t((originY_ + y) * width_ + originX_ + x)];
            // 8 hits of 16 samples give a coverage of 0.5.
            p = Over(p, color, float(hits) / (kSamples * kSamples));
        }
}

void Canvas::Disc(Point c, float radius, Rgba color) {
    Fill([=](Point p) { return std::hypot(p.x - c.x, p.y - c.y) <= radius; }, color);
}

void Canvas::Ring(Point c, float outer, float inner, Rgba color) {
    Fill(
        [=](Point p) {
            const float d = std::hypot(p.x - c.x, p.y - c.y);
            return d <= outer && d >= inner;
        },
        color);
}

void Canvas::Box(Point min, Point max, Rgba color, float r) {
    Fill(
        [=](Point p) {
            // Distance outside the box shrunk by the corner radius.
            const float dx = std::max({min.x + r - p.x, p.x - (max.x - r), 0.0f});
            const float dy = std::max({min.y + r - p.y, p.y - (max.y - r), 0.0f});
            // With r = 0 this is a plain rectangle. The small slack stops rounding from dropping
            // points on the straight edges.
            return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && std::hypot(dx, dy) <= r + 1e-6f;
        },
        color);
}

void Canvas::Polygon(const std::vector<Point>& corners, Rgba color) {
    Fill(
        [&](Point p) {
            bool inside = false;
            // j trails i and starts at the last corner, so the outline closes itself.
            for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
                const Point a = corners[i], b = corners[j];
                // An edge counts only when its ends lie on different sides of p.y, which also
                // skips horizontal edges and so avoids dividing by zero.
                if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
            }
            return inside;
        },
        color);
}

void Canvas::Line(Point a, Point b, float width, Rgba color) {
    Fill([=](Point p) { return DistanceToSegment(p, a, b) <= width * 0.5f; }, color);
}

bool Canvas::WritePng(const std::string& path) const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(pixels_.size() * 4);
    for (const Rgba& p : pixels_) bytes.insert(bytes.end(), {Byte(p.r), Byte(p.g), Byte(p.b), Byte(p.a)});
    return stbi_write_png(path.c_str(), width_, height_, 4, bytes.data(), width_ * 4) != 0;
}

}  // namespace sprites
