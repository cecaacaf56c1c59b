#pragma once
// Finding components in a scene the way the autoplay looks at it: the first one, or all of
// them, among the active objects or among every object.

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace app {

// The first T under the scene's roots; inactive objects count when `includeInactive`.
template <class T>
T* FirstInScene(engine::Scene& scene, bool includeInactive) {
    for (engine::GameObject* root : scene.GetRootGameObjects())
        if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

// Every T on an active object, in hierarchy order.
template <class T>
std::vector<T*> AllActiveInScene(engine::Scene& scene) {
    std::vector<T*> all;
    for (engine::GameObject* root : scene.GetRootGameObjects())
        for (T* found : root->GetComponentsInChildren<T>()) all.push_back(found);
    return all;
}

}  // namespace app
