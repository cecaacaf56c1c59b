/*
 * Registers the generator with the manager, then polls the belt's clock each frame; the stop flag
 * lives on the belt itself.
 */
#include "game/logistics/ConveyorGenerator.h"

#include "game/economy/GameManager.h"

namespace Corvanith::GameName {

void ConveyorGenerator::Start() {
    if (_gameManager) _gameManager->AddGenerator(this);
}

void ConveyorGenerator::SetConveyorStopped(bool stopped) {
    if (ConveyorSystem* conveyor = _conveyor.Get()) conveyor->Stopped = stopped;
}

void ConveyorGenerator::Update() {
    ConveyorSystem* conveyor = _conveyor.Get();
    if (!conveyor || !(conveyor->BeltTime() > _nextTick)) return;
    if (!conveyor->Stopped) conveyor->InsertItem(_producedItem, true);
    // Counted from the belt time now, so lateness carries over: at interval 4, a tick seen at 4.1
    // gives 8.1.
    _nextTick = conveyor->BeltTime() + _generator.ProductionInterval;
}

}  // namespace Corvanith::GameName
