#include "app/render/TextureCache.h"

#include <stb_image.h>

#include "engine/log/Log.h"

namespace app {
namespace {

GLuint Upload(int width, int height, const unsigned char* rgba) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Scrolling belts shift the coordinates past 1, so the texture repeats.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return id;
}

}  // namespace

TextureCache::TextureCache(std::filesystem::path folder) : folder_(std::move(folder)) {
    const unsigned char white[4] = {255, 255, 255, 255};
    white_ = Upload(1, 1, white);
}

TextureCache::~TextureCache() {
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
    stbi_set_flip_vertically_on_load(1);  // GL puts the first row at the bottom
    unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        engine::Log::Warning("texture \"" + name + "\" not found at " + path + "; drawn white");
        return white_;
    }
    const GLuint id = Upload(width, height, pixels);
    stbi_image_free(pixels);
    return id;
}

}  // namespace app
