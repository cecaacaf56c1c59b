// Arbitrary bytes as a scene file and as a template file, read with every component type of
// the game registered: the loader either builds them or refuses them with a SceneError that
// names the file. Anything else (another exception, a crash, a leak, a fault in tearing down
// what was half built) stops the run. The quick reader of level files must also read exactly
// what the general JSON parser reads whenever it takes a text.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzAssets.h"
#include "FuzzFolder.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/PlainJson.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/assets/SceneError.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/loop/Engine.h"
#include "game/GameTypes.h"

namespace {

engine::Engine& World() {
    static engine::Engine* world = [] {
        Corvanith::GameName::RegisterAllTypes(engine::TypeRegistry::Global());
        auto* made = new engine::Engine();
        made->assets().SetRoot(fuzzing::AssetsRoot());
        made->SetDataFolder(fuzzing::Folder() / "data");
        return made;
    }();
    return *world;
}

void RequireFileNamed(const engine::SceneError& e, const engine::AssetDatabase& assets, const std::string& path) {
    fuzzing::Require(std::string_view(e.what()).find(assets.FileOf(path).string()) != std::string_view::npos,
                     "a refusal names the file");
}

// As the scene manager builds a scene: dormant, and thrown away when refused.
void LoadAsScene(engine::AssetDatabase& assets, const std::string& path) {
    engine::Scene scene("Fuzzed", path, 0);
    try {
        const engine::Json json = assets.ReadJson(path);
        engine::SceneBuilder(assets, engine::TypeRegistry::Global())
            .BuildScene(json, assets.FileOf(path).string(), scene);
    } catch (const engine::SceneError& e) {
        RequireFileNamed(e, assets, path);
    }
}

void LoadAsTemplate(engine::AssetDatabase& assets, const std::string& path) {
    try {
        (void)assets.LoadTemplate(path);
    } catch (const engine::SceneError& e) {
        RequireFileNamed(e, assets, path);
    }
}

// The quick reader declines what it cannot take; what it takes must parse the general way to
// the same value, number kinds included (the dump writes 1 and 1.0 apart).
void QuickReaderAgrees(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<engine::Json> quick = engine::ParsePlainJson(text);
    if (!quick) return;
    engine::Json general;
    try {
        general = engine::Json::parse(text);
    } catch (const engine::Json::exception&) {
        fuzzing::Require(false, "the quick reader takes only what the general parser takes");
    }
    fuzzing::Require(quick->dump() == general.dump(), "the quick reader reads what the general parser reads");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::AssetDatabase& assets = World().assets();
    // The input's own files change every run; the repository's templates are read again too.
    assets.ClearCache();
    QuickReaderAgrees(data, size);
    // Both files first: the scene may name the template (as a "base" or a data asset).
    const std::string scene = fuzzing::FuzzedAsset("Scene", data, size);
    const std::string templ = fuzzing::FuzzedAsset("Template", data, size);
    LoadAsScene(assets, scene);
    LoadAsTemplate(assets, templ);
    return 0;
}
