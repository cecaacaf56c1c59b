#pragma once
// Uploading RGBA pixels as an OpenGL texture.

#include "app/render/GlApi.h"

namespace app {

// How a texture is sampled: surface textures repeat (scrolling belts shift their coordinates
// past 1) and are mipmapped; sprite sheets are clamped and not mipmapped, since mipmaps would
// blend neighbouring cells into each other at small sizes.
enum class TextureUse { Surface, SpriteSheet };

// A new texture of `width` x `height` RGBA pixels; 0 when OpenGL gave none.
GLuint UploadRgbaTexture(int width, int height, const unsigned char* rgba, TextureUse use);

}  // namespace app
