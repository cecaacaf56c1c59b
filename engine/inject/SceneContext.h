#pragma once
// The composition root of a scene: owns the scene's container, runs the scene's installers
// (in hierarchy order) and injects every component. A scene without a SceneContext is not
// composed.

#include <memory>

#include "engine/inject/Injector.h"
#include "engine/scene/Component.h"

namespace engine {

class Scene;

class SceneContext : public Component {
public:
    // The scene's container (empty before composition).
    Injector* container() const { return container_.get(); }
    // Injects a copy made during play (copies are not composed unless asked).
    void InjectObject(GameObject& root);

    // The scene manager's composer: finds the scene's SceneContext, if any, and composes.
    static void ComposeScene(Scene& scene);

private:
    void Compose(Scene& scene);
    std::unique_ptr<Injector> container_;
};

}  // namespace engine
