/*
 * Creates a GL texture from 8-bit RGBA pixels, with filtering and wrapping chosen by use, and
 * leaves it bound on the active texture unit.
 */
#include "app/render/GlTexture.h"

namespace app {

GLuint UploadRgbaTexture(int width, int height, const unsigned char* rgba, TextureUse use) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    const bool surface = use == TextureUse::Surface;
    if (surface) glGenerateMipmap(GL_TEXTURE_2D);
    // GL's default minifying filter expects mipmaps; a sprite sheet has none and would be
    // incomplete without GL_LINEAR.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, surface ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLint wrap = surface ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return id;
}

}  // namespace app
