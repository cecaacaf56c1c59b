/*
 * Owns a scene's root objects and walks the trees below them. The object lists are built afresh on
 * each call, so a caller may add or remove roots while going through one, but the raw pointers
 * keep no object alive.
 */
#include "engine/scene/Scene.h"

namespace engine {

Scene::Scene(std::string name, std::string path, int buildIndex)
    : name_(std::move(name)), path_(std::move(path)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

GameObject* Scene::CreateObject(std::string name) {
    auto* go = new GameObject(std::move(name), this);
    // Objects made before the scene is loaded start dormant; activation wakes them later.
    go->dormant_ = !loaded_;
    // Read before the append, so it is the index the new root is about to get.
    go->transform().siblingIndex_ = roots_.size();
    roots_.emplace_back(go);
    return go;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_) out.push_back(r.get());
    return out;
}

namespace {
void AddDepthFirst(GameObject& go, std::vector<GameObject*>& out) {
    out.push_back(&go);
    const Transform& t = go.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) AddDepthFirst(t.GetChild(i).gameObject(), out);
}
}  // namespace

std::vector<GameObject*> Scene::AllObjects() const {
    std::vector<GameObject*> out;
    for (const auto& r : roots_) AddDepthFirst(*r, out);
    return out;
}

GameObject* Scene::Find(std::string_view name) const {
    for (GameObject* go : AllObjects())
        if (go->Name() == name) return go;
    return nullptr;
}

}  // namespace engine
