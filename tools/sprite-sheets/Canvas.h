#pragma once
// An RGBA picture drawn with filled shapes in the coordinates of one square cell (0..1 across
// and down). Each pixel is covered by 4 x 4 samples, so edges come out smooth.

#include <functional>
#include <string>
#include <vector>

namespace sprites {

struct Rgba {
    float r, g, b, a = 1.0f;
};

struct Point {
    float x, y;
};

class Canvas {
public:
    Canvas(int cell, int columns, int rows);

    // Later shapes go on top; `Cell` picks the cell the next shapes go into.
    void Cell(int index);
    void Disc(Point centre, float radius, Rgba color);
    void Ring(Point centre, float outer, float inner, Rgba color);
    void Box(Point min, Point max, Rgba color, float cornerRadius = 0.0f);
    // A convex or concave polygon (even-odd rule).
    void Polygon(const std::vector<Point>& corners, Rgba color);
    // A thick line with round ends.
    void Line(Point a, Point b, float width, Rgba color);

    // Writes the picture as a PNG; false when it cannot be written.
    bool WritePng(const std::string& path) const;

private:
    // Blends `color` over the current cell where `inside` holds for the sample point.
    void Fill(const std::function<bool(Point)>& inside, Rgba color);

    int cell_, width_, height_;
    int originX_ = 0, originY_ = 0;
    std::vector<Rgba> pixels_;
};

}  // namespace sprites
