/*
 * Creates the page's WebGL2 context and keeps the canvas's drawing buffer matched to its size on
 * the page. The constructor makes the context current and then calls FitToPage, which records the
 * CSS and buffer sizes that PixelScale divides.
 */
#include "app/web/WebCanvas.h"

#include <cmath>
#include <stdexcept>

#include <emscripten/html5.h>

namespace app {
namespace {

constexpr const char* kCanvas = "#canvas";

}  // namespace

WebCanvas::WebCanvas() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // The page must not show through where blending left alpha below one.
    attributes.alpha = false;
    attributes.depth = true;
    attributes.stencil = false;
    attributes.antialias = false;
    // The page's compositor keeps the last frame for screenshots; a kept buffer would cost a copy.
    attributes.preserveDrawingBuffer = false;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0) throw std::runtime_error("this browser offers no WebGL2 (OpenGL ES 3.0) context");
    emscripten_webgl_make_context_current(context);
    FitToPage();
}

void WebCanvas::FitToPage() {
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    // Stored before the early return below, because the CSS size can change while the buffer size
    // does not: 800 at ratio 1 and 400 at ratio 2 both want 800 pixels.
    css_ = {static_cast<int>(std::lround(cssWidth)), static_cast<int>(std::lround(cssHeight))};
    const Size wanted{static_cast<int>(std::lround(cssWidth * ratio)),
                      static_cast<int>(std::lround(cssHeight * ratio))};
    // Setting a canvas's size clears it, even to the same value, so an unchanged size is left
    // alone.
    if (wanted.width == drawable_.width && wanted.height == drawable_.height) return;
    emscripten_set_canvas_element_size(kCanvas, wanted.width, wanted.height);
    drawable_ = wanted;
}

float WebCanvas::PixelScale() const {
    return css_.width > 0 ? static_cast<float>(drawable_.width) / static_cast<float>(css_.width) : 1.0f;
}

}  // namespace app
