/*
 * Turns 2D shapes into triangles that one shader program draws, with a mode number in each vertex
 * choosing how its pixels are coloured. Begin sets the target size and empties the queue. Rect,
 * Disc, Text and Sprite all go through Quad, which lets UseTexture settle the batch and then
 * appends six vertices. Flush uploads the whole queue at once and draws it batch by batch in the
 * order it was filled, so later shapes cover earlier ones.
 */
#include "app/render/ScreenPainter.h"

#include <cstddef>

#include "app/render/ShaderPrefix.h"

namespace app {
namespace {

// Maps window pixels to clip space and turns y over: on an 800x600 target, (200, 150) becomes
// (-0.5, 0.5). The mode travels as a float like the other attributes, and adding 0.5 before the
// cut to int rounds it.
const char* const kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
uniform vec2 uTarget;
out vec2 vUv;
out vec4 vColor;
flat out int vMode;
void main() {
    vUv = aUv;
    vColor = aColor;
    vMode = int(aMode + 0.5);
    gl_Position = vec4(aPosition.x / uTarget.x * 2.0 - 1.0, 1.0 - aPosition.y / uTarget.y * 2.0, 0.0, 1.0);
}
)";

// For a disc, the 0..1 coordinates become -1..1, so d is 0 at the centre and 1 at the rim.
// Dividing by fwidth(d), the change of d across a pixel, makes the edge fade over about one pixel
// at any radius; the 1e-4 floor prevents a division by zero.
const char* const kFragment = R"(
in vec2 vUv;
in vec4 vColor;
flat in int vMode;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    float alpha = 1.0;
    if (vMode == 1) alpha = texture(uAtlas, vUv).r;
    if (vMode == 2) {
        float d = length(vUv * 2.0 - 1.0);
        alpha = clamp((1.0 - d) / max(fwidth(d), 1e-4), 0.0, 1.0);
    }
    if (vMode == 3) {
        fragColor = texture(uAtlas, vUv) * vColor;
        return;
    }
    fragColor = vec4(vColor.rgb, vColor.a * alpha);
}
)";

}  // namespace

ScreenPainter::ScreenPainter(std::unique_ptr<Font> font, std::unique_ptr<SpriteAtlas> sprites)
    : font_(std::move(font)),
      sprites_(std::move(sprites)),
      program_(ShaderSource(kVertex).c_str(), ShaderSource(kFragment).c_str()) {
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // glVertexAttribPointer records the buffer bound at the time of the call, so buffer_ must be
    // bound before this runs. The slots must match the layout locations in kVertex.
    auto attribute = [](GLuint slot, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, size, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offset));
    };
    attribute(0, 2, offsetof(Vertex, x));
    attribute(1, 2, offsetof(Vertex, u));
    attribute(2, 4, offsetof(Vertex, r));
    attribute(3, 1, offsetof(Vertex, mode));
    glBindVertexArray(0);
}

// The context must still be current here and while the members are destroyed afterwards, as the
// sprite atlas deletes its textures then.
ScreenPainter::~ScreenPainter() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
}

void ScreenPainter::Begin(int width, int height) {
    // At least 1, because the vertex shader divides by both sizes.
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
    vertices_.clear();
    batches_.clear();
}

void ScreenPainter::Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                         engine::Color c, float mode, GLuint texture) {
    // Must come before the vertices are appended: a new batch takes the present vertex count as
    // its start.
    UseTexture(texture);
    const Vertex a{x0, y0, u0, v0, c.r, c.g, c.b, c.a, mode}, b{x1, y0, u1, v0, c.r, c.g, c.b, c.a, mode};
    const Vertex d{x0, y1, u0, v1, c.r, c.g, c.b, c.a, mode}, e{x1, y1, u1, v1, c.r, c.g, c.b, c.a, mode};
    // Two triangles, a-b-e and a-e-d, share the diagonal from top left to bottom right.
    vertices_.insert(vertices_.end(), {a, b, e, a, e, d});
}

void ScreenPainter::UseTexture(GLuint texture) {
    // A rectangle, then text, then another rectangle need only one batch: the first opens it with
    // texture 0, the text fills in the font's texture, and the last joins it.
    if (!batches_.empty() && (texture == 0 || batches_.back().texture == texture)) return;
    // A batch of untextured shapes can take any texture.
    if (!batches_.empty() && batches_.back().texture == 0) {
        // Changing the texture afterwards is harmless to the shapes already in the batch, since
        // modes 0 and 2 never sample it.
        batches_.back().texture = texture;
        return;
    }
    batches_.push_back({texture, vertices_.size()});
}

void ScreenPainter::Rect(float x, float y, float w, float h, engine::Color color) {
    Quad(x, y, x + w, y + h, 0, 0, 0, 0, color, 0.0f);
}

void ScreenPainter::Disc(float cx, float cy, float radius, engine::Color color) {
    // The coordinates run from 0 to 1 across the square so that the fragment shader can measure
    // each pixel's distance from the centre.
    Quad(cx - radius, cy - radius, cx + radius, cy + radius, 0, 0, 1, 1, color, 2.0f);
}

void ScreenPainter::Text(std::string_view text, float x, float y, float size, engine::Color color) {
    if (!font_) return;
    // Glyph sizes are relative to the font's own pixel height: with a height of 48, text of size
    // 24 gets a scale of 0.5.
    const float scale = size / font_->pixelHeight();
    // Baked glyphs hang from the baseline; about 0.8 of the height sits above it.
    const float baseline = y + size * 0.8f;
    stbtt_aligned_quad q;
    for (char c : text)
        if (font_->Glyph(c, scale, x, baseline, q))
            Quad(q.x0, q.y0, q.x1, q.y1, q.s0, q.t0, q.s1, q.t1, color, 1.0f, font_->texture());
}

bool ScreenPainter::Sprite(const engine::SpriteRef& sprite, float x, float y, float w, float h, engine::Color tint) {
    const std::optional<SpriteCell> cell = sprites_ ? sprites_->Find(sprite) : std::nullopt;
    if (!cell) return false;
    Quad(x, y, x + w, y + h, cell->uv.u0, cell->uv.v0, cell->uv.u1, cell->uv.v1, tint, 3.0f, cell->texture);
    return true;
}

float ScreenPainter::TextWidth(std::string_view text, float size) const {
    return font_ ? font_->Measure(text, size / font_->pixelHeight()) : 0.0f;
}

void ScreenPainter::Flush() {
    // With nothing queued, the GL state is left untouched.
    if (vertices_.empty()) return;
    // Queue order alone decides what lies on top, so depth testing is off. It and culling stay off
    // after Flush, so a later pass that needs them must enable them itself.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    glUniform2f(program_.Uniform("uTarget"), float(width_), float(height_));
    glUniform1i(program_.Uniform("uAtlas"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    for (std::size_t i = 0; i < batches_.size(); ++i) {
        // A batch ends where the next one starts, the last at the end of the queue: starts 0 and
        // 12 with 30 vertices draw 0 to 11, then 12 to 29.
        const std::size_t end = i + 1 < batches_.size() ? batches_[i + 1].first : vertices_.size();
        glBindTexture(GL_TEXTURE_2D, batches_[i].texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batches_[i].first),
                     static_cast<GLsizei>(end - batches_[i].first));
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    // Emptied so that a second Flush does not draw the same shapes again.
    vertices_.clear();
    batches_.clear();
}

}  // namespace app
