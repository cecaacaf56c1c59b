#include "engine/movement/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/Engine.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
Vector3 Planar(Vector3 v) { return {v.x, 0.0f, v.z}; }
}  // namespace

void CharacterController::Move(Vector2 direction) {
    if (!std::isfinite(direction.x) || !std::isfinite(direction.y)) direction = Vector2::zero();
    direction_ = Vector2::ClampMagnitude(direction, 1.0f);
}

Bounds CharacterController::BodyAt(Vector3 feet) const {
    const float bottom = feet.y + stepHeight;
    const float top = std::max(feet.y + height, bottom);
    return Bounds::FromMinMax({feet.x - radius, bottom, feet.z - radius}, {feet.x + radius, top, feet.z + radius});
}

bool CharacterController::IsOwnCollider(const Collider& c) const { return c.transform().IsChildOf(transform()); }

bool CharacterController::IsBlockedAt(Vector3 feet) const {
    Engine::Current().physics().OverlapBox(BodyAt(feet), false, found_);
    for (Collider* c : found_)
        if (!IsOwnCollider(*c)) return true;
    return false;
}

bool CharacterController::BlocksNewly(Vector3 from, Vector3 to) const {
    // Queries only read the world, so standing still meets nothing new; and what the body
    // already touched matters only once the new place touches something.
    if (from == to) return false;
    PhysicsWorld& physics = Engine::Current().physics();
    bool beforeRead = false;
    physics.OverlapBox(BodyAt(to), false, found_);
    for (Collider* c : found_) {
        if (IsOwnCollider(*c)) continue;
        if (!beforeRead) {
            physics.OverlapBox(BodyAt(from), false, before_);
            beforeRead = true;
        }
        // Already inside it (spawned in a wall, or the wall moved): walking out must stay possible.
        if (std::find(before_.begin(), before_.end(), c) == before_.end()) return true;
    }
    return false;
}

Vector3 CharacterController::Accelerate(float dt) const {
    const Vector3 wanted = Vector3{direction_.x, 0.0f, direction_.y} * speed;
    if (acceleration <= 0.0f) return wanted;
    return Vector3::MoveTowards(Planar(velocity_), wanted, acceleration * dt);
}

Vector3 CharacterController::ResolveWalls(Vector3 from, Vector3 wanted) const {
    if (!BlocksNewly(from, wanted)) return wanted;
    // Keep the part of the move along the wall: try each floor axis on its own.
    const Vector3 alongX{wanted.x, from.y, from.z};
    const Vector3 alongZ{from.x, from.y, wanted.z};
    const bool xFree = wanted.x != from.x && !BlocksNewly(from, alongX);
    const bool zFree = wanted.z != from.z && !BlocksNewly(from, alongZ);
    if (xFree && zFree) return std::abs(wanted.x - from.x) >= std::abs(wanted.z - from.z) ? alongX : alongZ;
    if (xFree) return alongX;
    if (zFree) return alongZ;
    return from;
}

void CharacterController::TurnTowards(Vector3 travel, float dt) {
    if (Planar(travel).sqrMagnitude() < 1e-10f) return;
    const Quaternion target = Quaternion::LookRotation(Planar(travel).normalized());
    const float maxDegrees = turnSpeed > 0.0f ? turnSpeed * dt : 360.0f;
    transform().SetRotation(Quaternion::RotateTowards(transform().rotation(), target, maxDegrees));
}

void CharacterController::Step(float dt) {
    if (dt <= 0.0f) return;
    const Vector3 wanted = Accelerate(dt);
    const Vector3 start = transform().position();
    const Vector3 offset = wanted * dt;
    // Sub-steps no longer than the body's half width, so a long frame cannot jump a thin wall.
    const float reach = std::max(radius, 0.05f);
    const int steps = std::clamp(int(std::ceil(offset.magnitude() / reach)), 1, 64);
    Vector3 at = start;
    bool deflected = false;
    for (int i = 0; i < steps; ++i) {
        const Vector3 planned = at + offset * (1.0f / float(steps));
        const Vector3 next = ResolveWalls(at, planned);
        deflected = deflected || !(next == planned);
        if (next == at) break;
        at = next;
    }
    at.y = start.y;
    transform().SetPosition(at);
    // Free movement keeps the exact velocity (position differences carry rounding noise); a
    // wall leaves only what the body really did, so speed into the wall is not kept.
    velocity_ = deflected ? Planar(at - start) * (1.0f / dt) : wanted;
    TurnTowards(Vector3{direction_.x, 0.0f, direction_.y}, dt);
    UpdateAnimation();
}

void CharacterController::Update() { Step(Time().deltaTime); }

}  // namespace engine
