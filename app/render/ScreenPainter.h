#pragma once
// Flat drawing over the scene in window pixels (origin top left): rectangles, discs, text and
// sprites. Shapes queue up in order and go to the GPU at Flush, in one call per run of shapes
// that share a texture.

#include <memory>
#include <string_view>
#include <vector>

#include "app/render/Font.h"
#include "app/render/GlApi.h"
#include "app/render/GlProgram.h"
#include "app/render/SpriteAtlas.h"
#include "engine/math/Color.h"
#include "engine/ui/Sprite.h"

namespace app {

class ScreenPainter {
public:
    // Needs a current OpenGL context; `font` may be null (text is then skipped), `sprites`
    // too (sprites then report that they were not drawn).
    explicit ScreenPainter(std::unique_ptr<Font> font, std::unique_ptr<SpriteAtlas> sprites = nullptr);
    ~ScreenPainter();
    ScreenPainter(const ScreenPainter&) = delete;
    ScreenPainter& operator=(const ScreenPainter&) = delete;

    // Starts a frame on a target of `width` x `height` pixels.
    void Begin(int width, int height);
    void Rect(float x, float y, float w, float h, engine::Color color);
    // A filled disc with a soft edge.
    void Disc(float cx, float cy, float radius, engine::Color color);
    // Text with its top-left corner at (x, y), `size` pixels tall.
    void Text(std::string_view text, float x, float y, float size, engine::Color color);
    // Width of `text` at `size` pixels.
    float TextWidth(std::string_view text, float size) const;
    // The sprite's cell stretched over the rectangle, its colours multiplied by `tint`; false
    // (nothing drawn) when there is no such sprite.
    bool Sprite(const engine::SpriteRef& sprite, float x, float y, float w, float h, engine::Color tint);
    // Draws everything queued since Begin.
    void Flush();
    bool hasFont() const { return font_ != nullptr; }

private:
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
        float mode;  // 0 solid, 1 text atlas alpha, 2 disc, 3 sprite (texture times colour)
    };
    // Vertices from `first` on, drawn with one texture bound.
    struct Batch {
        GLuint texture;
        std::size_t first;
    };
    // `texture` 0 for shapes that sample none: they join whichever batch is open.
    void Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, engine::Color c,
              float mode, GLuint texture = 0);
    // Opens a batch for `texture` unless the open one can take it.
    void UseTexture(GLuint texture);

    std::unique_ptr<Font> font_;
    std::unique_ptr<SpriteAtlas> sprites_;
    std::vector<Batch> batches_;
    GlProgram program_;
    GLuint vao_ = 0, buffer_ = 0;
    std::vector<Vertex> vertices_;
    int width_ = 1, height_ = 1;
};

}  // namespace app
