#include "engine/render/Camera.h"

#include "engine/core/CachedCast.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

// The first enabled camera on an active object, depth first from `object` (the order of
// Scene::AllObjects), without building the list: the dump and every new billboard ask.
Camera* FirstCameraUnder(const GameObject& object) {
    if (object.activeInHierarchy())
        for (const auto& component : object.Components())
            if (auto* camera = CachedCast<Camera>(component.get()); camera && camera->enabled()) return camera;
    const Transform& t = object.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i)
        if (Camera* camera = FirstCameraUnder(t.GetChild(i).gameObject())) return camera;
    return nullptr;
}

Camera* FirstCameraIn(const Scene& scene) {
    for (std::size_t i = 0; i < scene.rootCount(); ++i)
        if (Camera* camera = FirstCameraUnder(scene.GetRootAt(i))) return camera;
    return nullptr;
}

}  // namespace

Camera* FindMainCamera(const SceneManager& scenes) {
    if (Scene* active = scenes.GetActiveScene())
        if (Camera* camera = FirstCameraIn(*active)) return camera;
    for (std::size_t i = 0; i < scenes.sceneCount(); ++i)
        if (Camera* camera = FirstCameraIn(scenes.GetSceneAt(i))) return camera;
    return nullptr;
}

}  // namespace engine
