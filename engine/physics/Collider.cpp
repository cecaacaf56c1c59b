#include "engine/physics/Collider.h"

#include "engine/loop/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::~Collider() {
    // Teardown paths that skip OnDisable still must not leave a dangling entry behind.
    if (world_) world_->Forget(*this);
}

void Collider::OnEnable() { Engine::Current().physics().Add(*this); }

void Collider::OnDisable() {
    if (world_) world_->Remove(*this);
}

}  // namespace engine
