#pragma once
// Sprite sheets for the screen painter, each read and uploaded once: the data asset
// "sprites/<name>" gives the grid, "<assets>/sprites/<name>.png" the picture. A sheet that is
// missing or broken is logged once and then reads as absent.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/render/GlApi.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteSheet.h"

namespace engine {
class AssetDatabase;
}

namespace app {

// A sprite ready to draw: the sheet's texture and the cell's corners in it.
struct SpriteCell {
    GLuint texture = 0;
    engine::SpriteUv uv;
};

class SpriteAtlas {
public:
    // Needs a current OpenGL context; sheets load from `assets` on first use.
    explicit SpriteAtlas(engine::AssetDatabase& assets) : assets_(assets) {}
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // The cell of `sprite`; nothing for no sprite, a missing sheet or an index outside it
    // (logged once per sheet and index).
    std::optional<SpriteCell> Find(const engine::SpriteRef& sprite);

private:
    struct Loaded {
        GLuint texture = 0;
        std::shared_ptr<engine::SpriteSheet> sheet;
    };
    // The sheet, loading it on first use; texture 0 when it could not be loaded.
    const Loaded& Sheet(const std::string& name);
    Loaded Load(const std::string& name);

    engine::AssetDatabase& assets_;
    std::map<std::string, Loaded, std::less<>> sheets_;
    std::map<std::pair<std::string, int>, bool> reportedIndices_;
};

}  // namespace app
