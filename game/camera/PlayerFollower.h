#pragma once
// Keeps its object on the world position of a target every frame; rotation and scale are its own.

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Corvanith::GameName {

class PlayerFollower : public engine::Component {
public:
    void Update() override;

    static void Describe(auto& type) { type.Field("_target", &PlayerFollower::_target); }

private:
    engine::Handle<engine::Transform> _target;
};

}  // namespace Corvanith::GameName
