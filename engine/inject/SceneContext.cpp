/*
 * Composes a scene through the first SceneContext found in it, and that context keeps the
 * container so objects made later can be injected from the same bindings.
 */
#include "engine/inject/SceneContext.h"

#include "engine/inject/Installer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

void SceneContext::ComposeScene(Scene& scene) {
    for (GameObject* go : scene.AllObjects())
        if (auto* context = go->GetComponent<SceneContext>()) {
            context->Compose(scene);
            return;
        }
}

void SceneContext::Compose(Scene& scene) {
    container_ = std::make_unique<Injector>();
    // Installers finish binding across the whole scene before injection starts, so a component may
    // use a service bound by an installer further down.
    for (GameObject* go : scene.AllObjects())
        for (Installer* installer : go->GetComponents<Installer>()) installer->InstallBindings(*container_);
    container_->InjectScene(scene);
}

void SceneContext::InjectObject(GameObject& root) {
    if (!container_) return;
    for (Component* c : root.GetComponentsInChildren<Component>(true)) container_->Inject(*c);
}

}  // namespace engine
