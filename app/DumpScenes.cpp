#include "app/DumpScenes.h"

#include <typeinfo>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace app {

DumpScenes::DumpScenes(const engine::SceneManager& scenes) {
    const engine::Scene* active = scenes.GetActiveScene();
    bool activeWalked = false;
    for (std::size_t s = 0; s < scenes.sceneCount(); ++s) {
        const engine::Scene& scene = scenes.GetSceneAt(s);
        const std::size_t begin = entries_.size();
        Walk(scene);
        if (&scene == active) {
            active_ = {begin, entries_.size()};
            activeWalked = true;
        }
    }
    loadedEnd_ = entries_.size();
    loadedObjects_ = objects_;
    hasActive_ = active != nullptr;
    // An active scene that is not among the loaded ones still answers for itself.
    if (active && !activeWalked) {
        const std::size_t begin = entries_.size();
        Walk(*active);
        active_ = {begin, entries_.size()};
    }
}

void DumpScenes::Walk(const engine::Scene& scene) {
    for (engine::GameObject* root : scene.GetRootGameObjects()) Add(*root);
}

void DumpScenes::Add(const engine::GameObject& object) {
    ++objects_;
    for (const auto& c : object.Components()) entries_.push_back({c.get(), TypeOf(*c)});
    const engine::Transform& t = object.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) Add(t.GetChild(i).gameObject());
}

std::uint32_t DumpScenes::TypeOf(const engine::Component& c) {
    // By address: comparing type_infos may compare their names. Should one type have two
    // type_infos, it only gets two slots, each with the same verdicts.
    return types_.emplace(&typeid(c), static_cast<std::uint32_t>(types_.size())).first->second;
}

}  // namespace app
