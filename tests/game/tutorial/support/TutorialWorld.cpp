/*
 * Registers TestStep as a component type and subscribes to the hub's camera event, both in the
 * constructor, so levels loaded afterwards can use the step and no camera action is missed.
 */
#include "game/tutorial/support/TutorialWorld.h"

#include "engine/assets/FieldCodec.h"
#include "engine/assets/TypeRegistry.h"
#include "game/economy/GameplayEvents.h"

namespace tutorialtest {

TutorialWorld::TutorialWorld(const std::filesystem::path& dataFolder) : GameWorld("tutorial", dataFolder) {
    engine::TypeRegistry::Global().RegisterComponent<TestStep>("TutorialTestStep");
    _cameraListener = Corvanith::GameName::GameplayEvents::CameraAction.Connect(
        [this](engine::Transform* target) { cameraTargets.push_back(target); });
}

}  // namespace tutorialtest
