/*
 * Hands out texture ids by name, loading a picture on the first request and remembering the id.
 * Failed loads are remembered as the shared white texture, so several names may hold the same id.
 */
#include "app/render/TextureCache.h"

#include <stb_image.h>

#include "app/render/GlTexture.h"
#include "engine/log/Log.h"

namespace app {
TextureCache::TextureCache(std::filesystem::path folder) : folder_(std::move(folder)) {
    const unsigned char white[4] = {255, 255, 255, 255};
    white_ = UploadRgbaTexture(1, 1, white, TextureUse::Surface);
}

TextureCache::~TextureCache() {
    // Entries that stand for white are skipped, leaving its single deletion to the line after the
    // loop.
    for (auto& [name, id] : textures_)
        if (id != white_) glDeleteTextures(1, &id);
    glDeleteTextures(1, &white_);
}

GLuint TextureCache::Get(const std::string& name) {
    if (name.empty()) return white_;
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    return textures_[name] = Load(name);
}

GLuint TextureCache::Load(const std::string& name) {
    const std::string path = (folder_ / (name + ".png")).string();
    int width = 0, height = 0, channels = 0;
    // Set before every load, since SpriteAtlas turns this global stb_image flag off.
    stbi_set_flip_vertically_on_load(1);  // GL puts the first row at the bottom
    unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        engine::Log::Warning("texture \"" + name + "\" not found at " + path + "; drawn white");
        return white_;
    }
    const GLuint id = UploadRgbaTexture(width, height, pixels, TextureUse::Surface);
    stbi_image_free(pixels);
    return id;
}

}  // namespace app
