// Movement input through the player: the shared pointer stick and the keys reach the scene's
// gesture layer, the player forwards each direction to the controller wired to it, and the
// controller keeps the character out of the level's walls.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/MoveInput.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Transform.h"
#include "game/actors/MyCharacterController.h"
#include "game/actors/support/ActorsWorld.h"

namespace actorstest {
namespace {

using Corvanith::GameName::MyCharacterController;

class ActorsPlayerMovement : public ActorsFixture {
protected:
    ~ActorsPlayerMovement() override { engine::MoveInput::Shared().Release(); }
};

TEST_F(ActorsPlayerMovement, SharedStickSteersTheCharacterThroughThePlayerUntilTheWall) {
    auto& controller = World().Get<MyCharacterController>("Player");
    std::vector<engine::Vector2> forwarded;
    auto c = World().ThePlayer().OnMoveInput().Connect([&](engine::Vector2 d) { forwarded.push_back(d); });

    engine::MoveInput::Shared().Steer({1, 0});
    World().RunFor(1.0);
    const float x = World().Object("Player").transform().position().x;
    EXPECT_NEAR(x, 4.0f, 0.1f) << "4 units per second to the right";
    EXPECT_FLOAT_EQ(controller.velocity().x, 4.0f);
    ASSERT_FALSE(forwarded.empty());
    EXPECT_EQ(forwarded.back(), (engine::Vector2{1, 0}));

    engine::MoveInput::Shared().Steer({-1, 0});
    World().RunFor(4.0);  // far enough to reach the wall at x = -4.5
    const engine::Vector3 p = World().Object("Player").transform().position();
    EXPECT_GT(p.x - controller.radius, -4.5f);
    EXPECT_LT(p.x - controller.radius, -4.4f);
    EXPECT_FLOAT_EQ(p.y, 0.0f);

    engine::MoveInput::Shared().Release();
    World().RunFor(0.1);
    EXPECT_EQ(controller.velocity(), (engine::Vector3{0, 0, 0}));
}

TEST_F(ActorsPlayerMovement, FingersMoveInputForwardsEveryDirectionAndIsHarmlessUnwired) {
    auto& player = World().ThePlayer();
    auto& controller = World().Get<MyCharacterController>("Player");
    player.FingersMoveInput({0, 0.5f});
    EXPECT_EQ(controller.MoveDirection(), (engine::Vector2{0, 0.5f}));

    // A player whose _onMoveInput is wired to nothing: input goes nowhere, without harm.
    engine::GameObject* loose = World().Object("Player").scene()->CreateObject("Loose");
    auto* unwired = loose->AddComponent<Corvanith::GameName::Player>();
    unwired->FingersMoveInput({1, 0});
    EXPECT_EQ(controller.MoveDirection(), (engine::Vector2{0, 0.5f}));
}

}  // namespace
}  // namespace actorstest
