/*
 * Brings up one engine per test and takes it down again: types are registered, the engine gets the
 * fixture assets and a fresh data folder, and scene 0 is loaded and run for one frame. The helpers
 * then look objects up by name in that scene and let time pass through the same engine.
 */
#include "game/actors/support/ActorsFixture.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/FieldCodec.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/inject/SceneContext.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/GameTypes.h"
#include "game/economy/SaveFolder.h"

namespace actorstest {

ActorsFixture::ActorsFixture() : folder_(economytest::FreshDataFolder()) {
    auto& registry = engine::TypeRegistry::Global();
    Corvanith::GameName::RegisterAllTypes(registry);
    registry.RegisterComponent<TestZone>("TestZone");
    engine_ = std::make_unique<engine::Engine>();
    engine_->assets().SetRoot(STACKWORKS_TEST_FIXTURES "/actors");
    engine_->SetDataFolder(folder_);
    // Set before LoadScene below, so that the scene is composed as it loads.
    engine_->scenes().composer = engine::SceneContext::ComposeScene;
    const std::string error = engine_->scenes().LoadBuildList();
    if (!error.empty()) throw std::runtime_error(error);
    scene_ = &engine_->scenes().LoadScene(0);
    engine_->Frame(1.0 / 60.0);  // start-up calls
}

ActorsFixture::~ActorsFixture() {
    // Members are destroyed only after this body, so the engine is reset by hand: it has to be
    // gone before the folder it was given is deleted.
    engine_.reset();
    std::filesystem::remove_all(folder_);
}

engine::GameObject& ActorsFixture::Object(std::string_view name) {
    engine::GameObject* found = scene_->Find(name);
    if (!found) throw std::runtime_error("no scene object named " + std::string(name));
    return *found;
}

void ActorsFixture::PlaceAt(float x) {
    Object("Player").transform().SetPosition({x, 0, 0});
    // 0.02 s is exactly one physics step: the trigger contacts change in this frame.
    engine_->Frame(0.02);
}

void ActorsFixture::RunFor(double seconds, double dt) { engine_->RunFor(seconds, dt); }

std::size_t ActorsFixture::LogCount(std::string_view message) const {
    std::size_t n = 0;
    for (const auto& r : log_.Records())
        if (r.message == message) ++n;
    return n;
}

}  // namespace actorstest
