#include "game/logistics/BeltAnimator.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "game/logistics/ConveyorSystem.h"

namespace Corvanith::GameName {

// Stands in for the authoring-time lookup of the surface on the same object.
void BeltAnimator::OnCreate() {
    if (_beltRenderer.IsUnset()) _beltRenderer = GetComponent<engine::Renderer>();
    if (!_beltRenderer) engine::Log::Warning("BeltAnimator needs a Renderer on its object", Name());
}

void BeltAnimator::Start() {
    engine::Renderer* renderer = _beltRenderer.Get();
    auto* belt = gameObject().GetComponentInParent<ConveyorSystem>();
    if (!belt || !renderer || !renderer->gameObject().activeInHierarchy()) return;
    engine::Renderer* const surfaces[] = {renderer};
    belt->AddBeltRenderer(surfaces);
}

}  // namespace Corvanith::GameName
