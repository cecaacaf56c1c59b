#include "game/logistics/ShippingBelt.h"

#include "engine/log/Log.h"
#include "game/economy/GameManager.h"

namespace Corvanith::GameName {

void ShippingBelt::Construct(GameManager* gameManager) {
    _gameManager = gameManager;
    if (_gameManager) _gameManager->AddShippingBelt(this);
}

ConveyorSystem* ShippingBelt::Conveyor() const {
    if (ConveyorSystem* conveyor = _conveyor.Get()) return conveyor;
    return GetComponent<ConveyorSystem>();
}

// Stands in for the authoring-time lookup of the belt on the same object.
void ShippingBelt::OnCreate() {
    if (_conveyor.IsUnset()) _conveyor = GetComponent<ConveyorSystem>();
    if (!_conveyor) engine::Log::Warning("ShippingBelt needs a ConveyorSystem on its object", Name());
}

}  // namespace Corvanith::GameName
