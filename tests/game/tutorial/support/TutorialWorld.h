#pragma once
// The tutorial tests' world: the game over the tutorial fixture assets, with the test step
// registered, and the camera actions raised while it runs.

#include <filesystem>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Transform.h"
#include "game/support/GameWorld.h"
#include "game/support/WorldFixture.h"
#include "game/tutorial/FTUEController.h"
#include "game/tutorial/support/TestStep.h"

namespace tutorialtest {

class TutorialWorld : public gametest::GameWorld {
public:
    explicit TutorialWorld(const std::filesystem::path& dataFolder);

    Corvanith::GameName::FTUEController& Controller() { return Get<Corvanith::GameName::FTUEController>("Tutorial"); }
    TestStep& Step(const char* name) { return Get<TestStep>(name); }

    // Every target of a camera action since the world was made, in order.
    std::vector<engine::Transform*> cameraTargets;

private:
    engine::EventConnection _cameraListener;
};

using TutorialFixture = gametest::WorldFixture<TutorialWorld>;

}  // namespace tutorialtest
