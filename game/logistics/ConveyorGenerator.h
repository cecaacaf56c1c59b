#pragma once
// Puts a produced item on a belt at a fixed rhythm of belt time, so a frozen belt produces
// nothing. The insertion is forced (it ignores the belt's input type); a belt stopped by hand
// skips the production but keeps the rhythm.

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "game/data/ItemType.h"
#include "game/logistics/ConveyorSystem.h"

namespace Corvanith::GameName {

class GameManager;

class ConveyorGenerator : public engine::Component {
public:
    struct GeneratorSpecs {
        // Belt seconds between two productions.
        float ProductionInterval = 4.0f;

        static void Describe(auto& type) { type.Field("ProductionInterval", &GeneratorSpecs::ProductionInterval); }
    };

    void SetConveyorStopped(bool stopped);
    ConveyorSystem* Conveyor() const { return _conveyor.Get(); }
    float NextTick() const { return _nextTick; }
    // Belt seconds between two productions.
    float ProductionInterval() const { return _generator.ProductionInterval; }
    DataObjects::ItemType ProducedItem() const { return _producedItem; }

    void Start() override;
    void Update() override;

    static void Describe(auto& type) {
        type.Field("_generator", &ConveyorGenerator::_generator);
        type.Field("_conveyor", &ConveyorGenerator::_conveyor);
        type.Field("_producedItem", &ConveyorGenerator::_producedItem);
        type.Construct(&ConveyorGenerator::Construct);
    }

private:
    void Construct(GameManager* gameManager) { _gameManager = gameManager; }

    GeneratorSpecs _generator;
    engine::Handle<ConveyorSystem> _conveyor;
    DataObjects::ItemType _producedItem = DataObjects::ItemType::Box;
    GameManager* _gameManager = nullptr;
    float _nextTick = 0.0f;  // belt time of the next production
};

}  // namespace Corvanith::GameName
