/*
 * Resolves a sprite reference to a texture and the corners of one cell. Find asks Sheet for the
 * named sheet, and Sheet calls Load on the first request only. Failed loads are stored too, as
 * entries with texture 0, so they are not tried again during the atlas's life.
 */
#include "app/render/SpriteAtlas.h"

#include <fmt/format.h>
#include <stb_image.h>

#include "app/render/GlTexture.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/log/Log.h"

namespace app {

SpriteAtlas::~SpriteAtlas() {
    for (auto& [name, loaded] : sheets_)
        if (loaded.texture) glDeleteTextures(1, &loaded.texture);
}

std::optional<SpriteCell> SpriteAtlas::Find(const engine::SpriteRef& sprite) {
    if (sprite.empty()) return std::nullopt;
    const Loaded& loaded = Sheet(sprite.sheet);
    // Must precede any use of loaded.sheet, which is null in a failed entry.
    if (!loaded.texture) return std::nullopt;
    if (const auto uv = loaded.sheet->CellUv(sprite.index)) return SpriteCell{loaded.texture, *uv};
    // Looking up a new key inserts false, so the first miss gets logged.
    if (!reportedIndices_[{sprite.sheet, sprite.index}])
        engine::Log::Error(fmt::format("sprite sheet \"{}\" has {} cells, no index {}", sprite.sheet,
                                       loaded.sheet->CellCount(), sprite.index));
    reportedIndices_[{sprite.sheet, sprite.index}] = true;
    return std::nullopt;
}

const SpriteAtlas::Loaded& SpriteAtlas::Sheet(const std::string& name) {
    if (auto it = sheets_.find(name); it != sheets_.end()) return it->second;
    // The returned reference survives later loads, because std::map does not move its entries.
    return sheets_[name] = Load(name);
}

SpriteAtlas::Loaded SpriteAtlas::Load(const std::string& name) {
    const std::string asset = "sprites/" + name;
    auto sheet = assets_.Load<engine::SpriteSheet>(asset);
    if (!sheet) {
        engine::Log::Error(fmt::format("sprite sheet \"{}\": no data asset {}", name, assets_.FileOf(asset).string()));
        return {};
    }
    const std::string path = (assets_.Root() / "sprites" / (name + ".png")).string();
    int width = 0, height = 0, channels = 0;
    // The flag is global to stb_image and TextureCache sets it the other way, so it is set before
    // each load.
    stbi_set_flip_vertically_on_load(0);  // cells count from the top row
    unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        engine::Log::Error(fmt::format("sprite sheet \"{}\": cannot read {}", name, path));
        return {};
    }
    const engine::Vector2Int expected = sheet->PictureSize();
    // A size mismatch is only a warning; the picture is still uploaded and used.
    if (width != expected.x || height != expected.y)
        engine::Log::Warning(fmt::format("sprite sheet \"{}\": {} is {}x{}, its grid says {}x{}", name, path, width,
                                         height, expected.x, expected.y));
    Loaded loaded{UploadRgbaTexture(width, height, pixels, TextureUse::SpriteSheet), std::move(sheet)};
    stbi_image_free(pixels);
    return loaded;
}

}  // namespace app
