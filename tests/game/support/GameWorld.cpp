/*
 * Builds an engine over one fixture folder and gives tests scenes, template copies and objects by
 * name. The constructor prepares the engine, Load then picks the scene that Object searches, and
 * Spawn copies a template. Failures are thrown as exceptions, so a wrong fixture name stops the
 * test with a message instead of a null pointer.
 */
#include "game/support/GameWorld.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/inject/SceneContext.h"
#include "engine/scene/SceneManager.h"
#include "game/GameTypes.h"

namespace gametest {

GameWorld::GameWorld(std::string_view fixture, const std::filesystem::path& dataFolder) {
    Corvanith::GameName::RegisterAllTypes(engine::TypeRegistry::Global());
    engine_ = std::make_unique<engine::Engine>();
    engine_->assets().SetRoot(std::filesystem::path(STACKWORKS_TEST_FIXTURES) / fixture);
    engine_->SetDataFolder(dataFolder);
    // Set before any scene is loaded, since composition is part of loading.
    engine_->scenes().composer = engine::SceneContext::ComposeScene;
    const std::string error = engine_->scenes().LoadBuildList();
    if (!error.empty()) throw std::runtime_error(error);
}

GameWorld::~GameWorld() = default;

engine::Scene& GameWorld::Load(std::string_view sceneName) {
    const auto list = engine_->assets().ReadJson("build")["scenes"];
    const std::string path = "scenes/" + std::string(sceneName);
    // LoadScene takes a position in the build list, so the name is turned into its index. An
    // unknown name throws and leaves scene_ as it was.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get<std::string>() == path) {
            scene_ = &engine_->scenes().LoadScene(static_cast<int>(i));
            return *scene_;
        }
    throw std::runtime_error(path + " is not in the fixture build list");
}

engine::GameObject& GameWorld::Spawn(std::string_view templatePath) {
    auto asset = engine_->assets().LoadTemplate(templatePath);
    if (!asset) throw std::runtime_error("no template " + std::string(templatePath));
    engine::GameObject* copy = engine::Instantiate(*asset);
    if (!copy) throw std::runtime_error("cannot instantiate " + std::string(templatePath));
    return *copy;
}

engine::GameObject& GameWorld::Object(std::string_view name) {
    // Before the first Load there is no scene, and that ends in the same exception as an unknown
    // name.
    engine::GameObject* found = scene_ ? scene_->Find(name) : nullptr;
    if (!found) throw std::runtime_error("no scene object named " + std::string(name));
    return *found;
}

}  // namespace gametest
