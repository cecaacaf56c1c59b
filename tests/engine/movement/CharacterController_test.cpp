// The character-movement controller: acceleration towards the steered speed, turning at the
// turning speed, the height kept, and the walls: solid colliders stop or deflect the body,
// triggers, the floor and the character's own colliders do not, and long frames do not tunnel.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/log/ScopedLogCapture.h"
#include "engine/loop/Engine.h"
#include "engine/movement/CharacterController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace {

using engine::CharacterController;
using engine::Vector2;
using engine::Vector3;

// Gives the tests an engine with one scene and helpers to fill it. Tests steer a character with
// Move, advance time with Frames, then read its position and velocity; nothing moves until a frame
// runs.
class MovementController : public ::testing::Test {
protected:
    // The returned reference points to a component held by the scene's object, so the test must
    // not delete it. Speed, radius and the other settings keep their defaults until a test changes
    // them.
    CharacterController& Character(Vector3 at = {0, 0, 0}) {
        engine::GameObject* go = scene_.CreateObject("Character");
        go->transform().SetPosition(at);
        return *go->AddComponent<CharacterController>();
    }
    // The size is the full extent, so a face lies half of it from the centre: centre 3 and size 1
    // put the near face at x = 2.5.
    engine::BoxCollider& Box(const std::string& name, Vector3 center, Vector3 size, bool trigger = false) {
        engine::GameObject* go = scene_.CreateObject(name);
        go->transform().SetPosition(center);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return *box;
    }
    // Passes a fixed time step to the engine, so results don't depend on the machine's clock. The
    // default of 0.02 s makes 50 frames one second.
    void Frames(int n, double dt = 0.02) {
        for (int i = 0; i < n; ++i) engine_.Frame(dt);
    }

    // Members are built in this order and destroyed in reverse: the log capture spans the engine's
    // whole life, and the scene reference needs the engine to exist first.
    engine::ScopedLogCapture log_;
    engine::Engine engine_;
    engine::Scene& scene_ = engine_.scenes().CreateScene("Movement");
};

struct AccelerationCase {
    const char* name;
    float acceleration;
    Vector2 direction;
    int frames;           // of 0.1 s
    float speedAfter;     // expected |velocity|
    float distanceAfter;  // expected distance travelled
};

class MovementControllerAcceleration : public MovementController,
                                       public ::testing::WithParamInterface<AccelerationCase> {};

// Runs one table row from rest at the origin. Since the path is straight, the distance from the
// origin is also the distance travelled.
TEST_P(MovementControllerAcceleration, SpeedRampsUpToTheDeflectedTopSpeed) {
    const AccelerationCase& c = GetParam();
    CharacterController& cc = Character();
    cc.speed = 5.0f;
    cc.acceleration = c.acceleration;
    cc.Move(c.direction);
    // The frame length is part of the expected numbers: speed rises before the position moves, so
    // the first 0.1 s frame at 10 u/s² already covers 0.1 units.
    Frames(c.frames, 0.1);
    EXPECT_NEAR(cc.velocity().magnitude(), c.speedAfter, 1e-4f);
    EXPECT_NEAR(cc.transform().position().magnitude(), c.distanceAfter, 1e-4f);
    EXPECT_FLOAT_EQ(cc.velocity().y, 0.0f);
}

// An acceleration of 0 means full speed from the first frame, so "instant" covers 2 * 0.1 * 5 = 1
// unit. A half-deflected stick halves the top speed to 2.5, reached in the third frame, where the
// step is cut from 1 to 0.5.
INSTANTIATE_TEST_SUITE_P(Movement, MovementControllerAcceleration,
                         ::testing::Values(
                             // 10 u/s²: 1, 2, 3 u/s after each 0.1 s frame: 0.1 + 0.2 + 0.3 units.
                             AccelerationCase{"ramp", 10.0f, {1, 0}, 3, 3.0f, 0.6f},
                             // Reaches 5 u/s after 5 frames and stays there: 1.5 + 5 * 0.5 units.
                             AccelerationCase{"capped", 10.0f, {0, 1}, 10, 5.0f, 4.0f},
                             AccelerationCase{"half_stick", 10.0f, {0, -0.5f}, 10, 2.5f, 0.1f + 0.2f + 8 * 0.25f},
                             AccelerationCase{"instant", 0.0f, {-1, 0}, 2, 5.0f, 1.0f},
                             // Longer than 1 is cut to full deflection, not faster.
                             AccelerationCase{"over_long", 0.0f, {3, 4}, 1, 5.0f, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MovementController, ReleasingDeceleratesToAStopAndKeepsTheHeight) {
    CharacterController& cc = Character({0, 2.5f, 0});
    cc.acceleration = 10.0f;
    cc.speed = 5.0f;
    cc.Move({1, 0});
    Frames(5, 0.1);  // at top speed
    cc.Move({0, 0});
    // Slowing down uses the same rate: 1 u/s per frame, so 5 falls to 3 after two frames, and
    // three more bring it to rest.
    Frames(2, 0.1);
    EXPECT_NEAR(cc.velocity().x, 3.0f, 1e-4f);
    Frames(3, 0.1);
    EXPECT_NEAR(cc.velocity().magnitude(), 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(cc.transform().position().y, 2.5f);
}

TEST_F(MovementController, FacingTurnsTowardsTheStickAtTheTurningSpeed) {
    CharacterController& cc = Character();
    cc.turnSpeed = 90.0f;
    cc.acceleration = 0.0f;
    cc.Move({1, 0});  // a quarter turn to the right of the starting facing (+z)
    // Half a second at 90 degrees per second turns the body halfway, to 45 degrees.
    Frames(5, 0.1);
    EXPECT_NEAR(cc.transform().eulerAngles().y, 45.0f, 0.05f);
    EXPECT_GT(cc.transform().position().x, 0.0f) << "the body moves where the stick points at once";
    // Six more frames allow 54 degrees where 45 remain, so a turn without a stop at the target
    // would end at 99.
    Frames(6, 0.1);
    EXPECT_NEAR(cc.transform().eulerAngles().y, 90.0f, 0.05f) << "and stops turning once facing it";
    cc.Move({0, 0});
    Frames(3, 0.1);
    EXPECT_NEAR(cc.transform().eulerAngles().y, 90.0f, 0.05f) << "a released stick keeps the facing";
}

TEST_F(MovementController, SolidWallStopsTheBodyAtItsFace) {
    Box("Wall", {3, 1, 0}, {1, 2, 10});  // face at x = 2.5
    CharacterController& cc = Character();
    cc.acceleration = 0.0f;
    cc.Move({1, 0});
    Frames(100);
    const float x = cc.transform().position().x;
    EXPECT_LT(x + cc.radius, 2.5f);
    // At most one frame's travel may separate the body from the wall, so a body halted far too
    // early fails as well.
    EXPECT_GT(x + cc.radius, 2.5f - cc.speed * 0.02f) << "stops within one step of the face";
    EXPECT_FLOAT_EQ(cc.velocity().magnitude(), 0.0f) << "pushing into a wall is standing still";
}

TEST_F(MovementController, DiagonalIntoAWallSlidesAlongIt) {
    Box("Wall", {3, 1, 0}, {1, 2, 40});
    CharacterController& cc = Character();
    cc.acceleration = 0.0f;
    // Normalising keeps the stick at length 1, giving about 0.707 of the speed on each axis.
    cc.Move(Vector2{1, 1}.normalized());
    Frames(100);  // 2 s
    EXPECT_LT(cc.transform().position().x + cc.radius, 2.5f);
    // At the default speed of 5, the z share is about 3.54 u/s, or 7.07 units in 2 s; the bound of
    // 6 leaves room for small losses at the wall.
    EXPECT_GT(cc.transform().position().z, 6.0f) << "keeps going along the wall";
    EXPECT_GT(cc.velocity().z, 0.0f);
    EXPECT_FLOAT_EQ(cc.velocity().x, 0.0f);
}

// Lines up a trigger, a low kerb and a floor on the path of a character that also carries a solid
// collider. Being held up by one of them would leave it short of 6 units.
TEST_F(MovementController, TriggersFloorAndOwnCollidersDoNotBlock) {
    Box("Zone", {2, 1, 0}, {1, 2, 1}, /*trigger*/ true);
    Box("Floor", {0, -0.5f, 0}, {100, 1, 100});  // top at the feet
    Box("Kerb", {4, 0.1f, 0}, {0.5f, 0.2f, 4});  // lower than the step height
    CharacterController& cc = Character();
    auto* own = cc.gameObject().AddComponent<engine::BoxCollider>();
    own->isTrigger = false;
    own->size = {0.8f, 1.8f, 0.8f};
    // Half of the 1.8 height puts the bottom of the box at the feet.
    own->center = {0, 0.9f, 0};
    cc.acceleration = 0.0f;
    cc.Move({1, 0});
    Frames(60);  // 6 units
    EXPECT_NEAR(cc.transform().position().x, 6.0f, 1e-3f);
}

TEST_F(MovementController, BodyInsideAWallMayWalkOutButNotIntoAnother) {
    // The pillar spans x from -0.5 to 0.5, so the character starts inside it. An overlap at the
    // start must not pin the body, yet it must not switch off the test against other walls either.
    Box("Pillar", {0, 1, 0}, {1, 2, 1});
    Box("Wall", {-3, 1, 0}, {1, 2, 10});  // face at x = -2.5
    CharacterController& cc = Character();
    cc.acceleration = 0.0f;
    cc.Move({-1, 0});
    Frames(100);
    EXPECT_LT(cc.transform().position().x, -1.0f) << "left the pillar it started in";
    EXPECT_GT(cc.transform().position().x - cc.radius, -2.5f) << "but stopped at the wall";
}

TEST_F(MovementController, LongFrameDoesNotJumpAThinWall) {
    Box("Wall", {3, 1, 0}, {0.1f, 2, 10});
    CharacterController& cc = Character();
    cc.acceleration = 0.0f;
    cc.speed = 20.0f;
    cc.Move({1, 0});
    // The wall is 0.1 thick, from x = 2.95 to 3.05, and a free body would end at 6. Testing just
    // the end position would find no overlap, so the path between has to be checked too.
    engine_.Frame(0.3);  // 6 units in one frame
    EXPECT_LT(cc.transform().position().x, 3.0f);
}

// Replaces the animation hook with a counter, so a test can see how often the base class calls it.
class CountingController : public CharacterController {
public:
    int animationSteps = 0;

protected:
    void UpdateAnimation() override { ++animationSteps; }
};

TEST_F(MovementController, AnimationStepRunsAfterEveryMovementStep) {
    engine::GameObject* go = scene_.CreateObject("Counted");
    auto* cc = go->AddComponent<CountingController>();
    cc->Move({0, 1});
    Frames(4);
    EXPECT_EQ(cc->animationSteps, 4);
}

}  // namespace
