#pragma once
// A collider: the shape the physics step tests for overlaps. Trigger colliders report contacts
// to the components of both objects (OnTriggerEnter / Stay / Exit); solid colliders are found by
// the world's overlap queries. The concrete shapes are BoxCollider and SphereCollider; the
// overlap step is PhysicsWorld.
//
// A collider takes part while it is enabled on an object active in the hierarchy: it joins the
// world in OnEnable and leaves it in OnDisable (both final here, so shapes cannot skip them).

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/ShapeInputs.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

class PhysicsWorld;

class Collider : public Component {
public:
    ~Collider() override;

    // The tag of the collider's object (the trigger hooks' usual question).
    bool CompareTag(std::string_view tag) const { return gameObject().CompareTag(tag); }

    // The shape in world space, from the transform as it is now.
    virtual ColliderShape WorldShape() const = 0;
    // The shape's own settings in local space: with the transforms up the chain, all that
    // WorldShape reads.
    virtual LocalShape localShape() const = 0;
    // True when the settings are bit for bit `kept` (compared in place: this runs for every
    // collider at every step).
    virtual bool HasLocalShape(const LocalShape& kept) const = 0;
    // The world-space axis-aligned box around the shape.
    Bounds bounds() const { return WorldShape().box; }

    // Joins the engine's physics world.
    void OnEnable() final;
    // Leaves the physics world; the other side of each overlap gets OnTriggerExit at once.
    void OnDisable() final;

    static void Describe(auto& type) { type.Field("isTrigger", &Collider::isTrigger); }

protected:
    Collider() = default;

private:
    friend class PhysicsWorld;
    friend class PairTable;

    PhysicsWorld* world_ = nullptr;     // the world this collider is in, while it is in one
    std::uint64_t joinOrder_ = 0;       // when it joined: orders the two sides of a pair
    std::int32_t slot_ = -1;            // index in the world's collider list
    std::vector<std::uint32_t> pairs_;  // its trigger pairs, as indices in the world's pair table

public:
    // A trigger reports overlaps instead of blocking movement. (Last, so that it lies beside
    // the shapes' own settings: the physics step reads them together at every step.)
    bool isTrigger = true;
};

}  // namespace engine
