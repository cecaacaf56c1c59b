/*
 * Bakes a font file into one single-channel GL texture and lays out text from the glyph metrics
 * kept in chars_. Construction and destruction both call GL, so the context must be current for
 * each. Glyph places one character and moves the pen; Measure repeats those steps from zero and
 * keeps only the pen's final position.
 */
#include "app/render/Font.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace app {

Font::Font(const std::string& path, float pixelHeight) : pixelHeight_(pixelHeight) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> ttf{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // Covers a file that cannot be opened as well as one with no bytes, since both leave the
    // vector empty.
    if (ttf.empty()) throw std::runtime_error("cannot read font " + path);
    std::vector<unsigned char> atlas(kAtlas * kAtlas);
    if (stbtt_BakeFontBitmap(ttf.data(), 0, pixelHeight, atlas.data(), kAtlas, kAtlas, kFirst, kCount, chars_.data()) ==
        0)
        throw std::runtime_error("cannot bake font " + path);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Atlas rows are tightly packed bytes, so alignment 1 suits whatever width kAtlas has; 4, GL's
    // default, is put back for later uploads.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlas, kAtlas, 0, GL_RED, GL_UNSIGNED_BYTE, atlas.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

Font::~Font() { glDeleteTextures(1, &texture_); }

std::string Font::FindDefault() {
    if (const char* chosen = std::getenv("STACKWORKS_FONT")) return chosen;
    for (const char* path : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf",
                             "/usr/share/fonts/dejavu/DejaVuSans.ttf"})
        if (std::filesystem::exists(path)) return path;
    return "";
}

bool Font::Glyph(char c, float scale, float& x, float baseline, stbtt_aligned_quad& quad) const {
    // 'A' (65) gives index 33 and '~' (126) the last one, 94. Bytes of multi-byte UTF-8 characters
    // are 128 or more and are refused, leaving x and quad untouched.
    const int index = static_cast<unsigned char>(c) - kFirst;
    if (index < 0 || index >= kCount) return false;
    const stbtt_bakedchar& g = chars_[static_cast<std::size_t>(index)];
    // Positions stay fractional, unlike those of stbtt_GetBakedQuad, which rounds to whole pixels.
    quad.x0 = x + g.xoff * scale;
    quad.y0 = baseline + g.yoff * scale;
    quad.x1 = quad.x0 + float(g.x1 - g.x0) * scale;
    quad.y1 = quad.y0 + float(g.y1 - g.y0) * scale;
    quad.s0 = float(g.x0) / kAtlas;
    quad.t0 = float(g.y0) / kAtlas;
    quad.s1 = float(g.x1) / kAtlas;
    quad.t1 = float(g.y1) / kAtlas;
    x += g.xadvance * scale;
    return true;
}

float Font::Measure(std::string_view text, float scale) const {
    float x = 0.0f;
    stbtt_aligned_quad quad;
    // Refused characters add no width.
    for (char c : text) Glyph(c, scale, x, 0.0f, quad);
    return x;
}

}  // namespace app
