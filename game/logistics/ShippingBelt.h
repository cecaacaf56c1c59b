#pragma once
// Marks the belt on its own object as a shipping belt: registered with the game manager, which
// hands it to the stations that look for the nearest belt to ship to.

#include "engine/scene/Component.h"
#include "game/logistics/ConveyorSystem.h"

namespace Corvanith::GameName {

class GameManager;

class ShippingBelt : public engine::Component {
public:
    // The belt on the same object (found when the scene does not name it).
    ConveyorSystem* Conveyor() const;

    void OnCreate() override;

    static void Describe(auto& type) {
        type.Field("_conveyor", &ShippingBelt::_conveyor);
        type.Construct(&ShippingBelt::Construct);
    }

private:
    void Construct(GameManager* gameManager);

    engine::Handle<ConveyorSystem> _conveyor;
    GameManager* _gameManager = nullptr;
};

}  // namespace Corvanith::GameName
