#include "tools/sprite-sheets/Labels.h"

#include <iostream>
#include <string>

#include "tools/sprite-sheets/Canvas.h"

namespace sprites {
namespace {

constexpr int kSize = 128;
constexpr Rgba kInk{0.12f, 0.1f, 0.14f};
constexpr Rgba kPaper{0.97f, 0.95f, 0.88f};
constexpr Rgba kSeal{0.86f, 0.13f, 0.1f};

// A paper label with an address block and a barcode: what a box carries before the stamper.
void Shipping(Canvas& c) {
    c.Box({0, 0}, {1, 1}, kPaper);
    c.Box({0.04f, 0.04f}, {0.96f, 0.96f}, kInk, 0.04f);
    c.Box({0.08f, 0.08f}, {0.92f, 0.92f}, kPaper, 0.02f);
    for (float y : {0.16f, 0.26f, 0.36f}) c.Box({0.14f, y}, {y < 0.3f ? 0.86f : 0.6f, y + 0.05f}, kInk, 0.02f);
    // Bars of uneven widths, so the code reads as one at a glance.
    const float widths[] = {0.03f, 0.015f, 0.04f, 0.02f, 0.015f, 0.035f, 0.02f, 0.03f, 0.015f, 0.04f, 0.02f};
    float x = 0.14f;
    for (float w : widths) {
        c.Box({x, 0.5f}, {x + w, 0.84f}, kInk);
        x += w + 0.025f;
    }
}

// The stamper's seal: a round red stamp with a tick, on the box's cardboard.
void Stamp(Canvas& c) {
    c.Box({0, 0}, {1, 1}, {0.82f, 0.6f, 0.36f});
    c.Ring({0.5f, 0.5f}, 0.46f, 0.38f, kSeal);
    c.Disc({0.5f, 0.5f}, 0.32f, kSeal);
    c.Line({0.34f, 0.52f}, {0.46f, 0.64f}, 0.09f, kPaper);
    c.Line({0.46f, 0.64f}, {0.68f, 0.36f}, 0.09f, kPaper);
}

// A product label in greys and white, so each product's material colour tints the band.
void Product(Canvas& c) {
    c.Box({0, 0}, {1, 1}, {1, 1, 1});
    c.Box({0, 0.3f}, {1, 0.7f}, {0.55f, 0.55f, 0.55f});
    c.Disc({0.5f, 0.5f}, 0.26f, {1, 1, 1});
    c.Polygon({{0.5f, 0.3f},
               {0.56f, 0.44f},
               {0.71f, 0.45f},
               {0.6f, 0.55f},
               {0.63f, 0.7f},
               {0.5f, 0.62f},
               {0.37f, 0.7f},
               {0.4f, 0.55f},
               {0.29f, 0.45f},
               {0.44f, 0.44f}},
              {0.3f, 0.3f, 0.3f});
    c.Box({0.1f, 0.08f}, {0.9f, 0.16f}, {0.3f, 0.3f, 0.3f}, 0.03f);
    c.Box({0.1f, 0.84f}, {0.9f, 0.92f}, {0.3f, 0.3f, 0.3f}, 0.03f);
}

}  // namespace

bool WriteLabels(const std::filesystem::path& folder) {
    struct Label {
        const char* name;
        void (*draw)(Canvas&);
    };
    const Label labels[] = {{"label-shipping", Shipping}, {"label-stamp", Stamp}, {"label-product", Product}};
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (const Label& label : labels) {
        Canvas canvas(kSize, 1, 1);
        canvas.Cell(0);
        label.draw(canvas);
        const std::string path = (folder / (std::string(label.name) + ".png")).string();
        if (!canvas.WritePng(path)) {
            std::cerr << "stackworks-sprite-sheets: cannot write " << path << "\n";
            return false;
        }
    }
    return true;
}

}  // namespace sprites
