#pragma once
// Material textures by name, each read and uploaded once: "<assets>/textures/<name>.png".
// A missing or unreadable texture is logged once and drawn plain white (the tint remains).

#include <filesystem>
#include <string>
#include <unordered_map>

#include "app/render/GlApi.h"
#include "app/render/TextureLookup.h"

namespace app {

class TextureCache final : public TextureLookup {
public:
    explicit TextureCache(std::filesystem::path folder);
    ~TextureCache() override;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture for a material's texture name; white for "" and for missing files.
    GLuint Get(const std::string& name) override;
    GLuint white() const { return white_; }

private:
    GLuint Load(const std::string& name);

    std::filesystem::path folder_;
    GLuint white_ = 0;
    std::unordered_map<std::string, GLuint> textures_;
};

}  // namespace app
