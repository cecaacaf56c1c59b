#pragma once
// Registers a belt surface with the belt above it, which scrolls the surface's texture with
// the belt's movement. An inactive surface is not registered.

#include "engine/core/Handle.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

namespace Corvanith::GameName {

class BeltAnimator : public engine::Component {
public:
    void OnCreate() override;
    void Start() override;

    static void Describe(auto& type) { type.Field("_beltRenderer", &BeltAnimator::_beltRenderer); }

private:
    engine::Handle<engine::Renderer> _beltRenderer;  // on the same object
};

}  // namespace Corvanith::GameName
