#pragma once
// A TrueType font baked once into an alpha atlas (printable ASCII) with stb_truetype.

#include <array>
#include <string>
#include <string_view>

#include <stb_truetype.h>

#include "app/render/GlApi.h"

namespace app {

class Font {
public:
    // Bakes `path` at `pixelHeight`; throws std::runtime_error when the file cannot be read.
    Font(const std::string& path, float pixelHeight);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The first DejaVu Sans found in the usual Debian places (or $STACKWORKS_FONT); "" if none.
    static std::string FindDefault();

    // One glyph's quad in pixels (at `scale` times the baked size) and its atlas coordinates;
    // advances `x`. False for characters outside the atlas.
    bool Glyph(char c, float scale, float& x, float baseline, stbtt_aligned_quad& quad) const;
    // Width of `text` in pixels at `scale`.
    float Measure(std::string_view text, float scale) const;
    float pixelHeight() const { return pixelHeight_; }
    GLuint texture() const { return texture_; }

private:
    static constexpr int kFirst = 32, kCount = 95, kAtlas = 512;
    std::array<stbtt_bakedchar, kCount> chars_{};
    float pixelHeight_;
    GLuint texture_ = 0;
};

}  // namespace app
