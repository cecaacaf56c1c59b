#pragma once
// The page's canvas and its WebGL2 context (OpenGL ES 3.0): made current at construction,
// sized to the page in CSS pixels times the device pixel ratio, so a phone draws at its
// screen's resolution in portrait and landscape.

namespace app {

class WebCanvas {
public:
    struct Size {
        int width = 0;
        int height = 0;
    };

    // Creates the context on the page's #canvas; throws std::runtime_error without WebGL2.
    WebCanvas();

    // Matches the drawing buffer to the canvas's size on the page (after a resize or a turn).
    void FitToPage();
    // Pixels of the drawing buffer.
    Size DrawableSize() const { return drawable_; }
    // The canvas's size in CSS pixels (what touch and mouse positions are given in).
    Size CssSize() const { return css_; }
    // Drawing-buffer pixels per CSS pixel.
    float PixelScale() const;

private:
    Size drawable_, css_;
};

}  // namespace app
