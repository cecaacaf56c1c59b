#include "engine/render/Camera.h"

#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

Camera* FirstCameraIn(const Scene& scene) {
    for (GameObject* object : scene.AllObjects()) {
        if (!object->activeInHierarchy()) continue;
        for (Camera* camera : object->GetComponents<Camera>())
            if (camera->enabled()) return camera;
    }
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
