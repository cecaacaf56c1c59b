#pragma once
// A collider: the shape the physics step tests for overlaps. Trigger colliders report contacts
// to the components of both objects (OnTriggerEnter / Stay / Exit); the shapes and the overlap
// step live beside this class.

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

class Collider : public Component {
public:
    // A trigger reports overlaps instead of blocking movement.
    bool isTrigger = true;
    // The tag of the collider's object (the trigger hooks' usual question).
    bool CompareTag(std::string_view tag) const { return gameObject().CompareTag(tag); }

    static void Describe(auto& type) { type.Field("isTrigger", &Collider::isTrigger); }
};

}  // namespace engine
