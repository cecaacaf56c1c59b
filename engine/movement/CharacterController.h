#pragma once
// Moves a character on the floor from a steering direction: the object accelerates towards
// `speed` along the direction, turns its facing towards where it goes at `turnSpeed`, keeps its
// height, and does not walk into solid (non-trigger) colliders: it slides along them instead.
//
// The direction lies in the floor plane: x is world x, y is world z; its length (0..1) scales
// the speed, so a half-deflected stick walks at half speed. The character's body for the wall
// test is an upright box `2 * radius` wide from `stepHeight` above its feet to `height`; what
// lies lower (the floor, kerbs) is stepped over. A character that already overlaps a solid
// collider may move out of it, never further into another one.

#include <vector>

#include "engine/assets/FieldChecks.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class Collider;

class CharacterController : public Component {
public:
    // What a file may set: far above any walking pace, low enough that a step stays a finite
    // distance (a speed of 1e30 would overflow the position within a few frames).
    static constexpr float kMaxSpeed = 1000.0f;
    static constexpr float kMaxAcceleration = 100000.0f;
    static constexpr float kMaxTurnSpeed = 100000.0f;

    // Top speed in world units per second at full deflection.
    float speed = 5.0f;
    // How fast the velocity changes towards the wanted one, units per second squared.
    float acceleration = 40.0f;
    // How fast the facing turns towards the direction of travel, degrees per second.
    float turnSpeed = 720.0f;
    // Half the width of the character's body, world units.
    float radius = 0.4f;
    // Height of the top of the character's body above its feet, world units.
    float height = 1.8f;
    // Obstacles whose top is below this height above the feet do not block.
    float stepHeight = 0.3f;

    // Sets the steering direction (floor plane; longer vectors are cut to length 1).
    void Move(Vector2 direction);
    // The steering direction last set.
    Vector2 MoveDirection() const { return direction_; }
    // The velocity of the last step, world units per second (what the character actually did,
    // so it is zero while pushing straight into a wall).
    Vector3 velocity() const { return velocity_; }
    // Replaces the current velocity (a push, or a test); the next step accelerates from it.
    void SetVelocity(Vector3 value) { velocity_ = value; }
    // The body box the wall test uses with the feet at `feet`.
    Bounds BodyAt(Vector3 feet) const;
    // Whether the body at `feet` overlaps a solid collider that is not part of this character.
    bool IsBlockedAt(Vector3 feet) const;

    // Advances the movement by the frame time.
    void Update() override;

    // Serialised fields.
    static void Describe(auto& type) {
        type.Field("speed", &CharacterController::speed, check::Within(0.0f, kMaxSpeed, "units per second"))
            .Field("acceleration", &CharacterController::acceleration,
                   check::Within(0.0f, kMaxAcceleration, "units per second squared"))
            .Field("turnSpeed", &CharacterController::turnSpeed,
                   check::Within(0.0f, kMaxTurnSpeed, "degrees per second"))
            .Field("radius", &CharacterController::radius)
            .Field("height", &CharacterController::height)
            .Field("stepHeight", &CharacterController::stepHeight);
    }

protected:
    // Called after each movement step, for subclasses that drive an animation from it.
    virtual void UpdateAnimation() {}
    // One movement step of `dt` seconds.
    void Step(float dt);

private:
    Vector3 Accelerate(float dt) const;
    Vector3 ResolveWalls(Vector3 from, Vector3 wanted) const;
    bool IsOwnCollider(const Collider& c) const;
    bool BlocksNewly(Vector3 from, Vector3 to) const;
    void TurnTowards(Vector3 travel, float dt);

    Vector2 direction_;
    Vector3 velocity_;
    // What the wall test found at the new and the old place; kept so that a step allocates
    // nothing once they have grown.
    mutable std::vector<Collider*> found_;
    mutable std::vector<Collider*> before_;
};

}  // namespace engine
