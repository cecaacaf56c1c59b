#pragma once
// A drone that shuttles items between a loading and an unloading transfer trigger. Its own
// stack is an ordinary visitor of the two triggers, which fill and empty it; the drone only
// decides, on a slow tick, when to fly: it leaves the loading trigger once the stack is full
// and the unloading trigger once it is empty. Each flight rises to a fixed cruising height,
// crosses over to the target and lands at ground level, as one tween sequence.

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "game/actors/AISpecs.h"
#include "game/actors/HelperBase.h"
#include "game/logistics/TransferTrigger.h"
#include "game/logistics/Transportable.h"
#include "game/logistics/TransportableStorage.h"

namespace Corvanith::GameName {

class GameManager;

class HelperDrone : public HelperBase {
public:
    // World height of the crossing leg.
    static constexpr float CruiseHeight = 2.5f;
    // World height the drone lands at.
    static constexpr float GroundHeight = 0.0f;
    // Length of the rise and of the descent, seconds.
    static constexpr float ClimbDuration = 0.5f;
    // Hover before and after the crossing, seconds.
    static constexpr float HoverDuration = 0.2f;

    int GetCapacity() const override;
    bool IsFull() const override;
    int GetCount() const override;
    void Load(Transportable* item) override;
    void Send(TransferTrigger* target) override;
    // Moves the top item of the load into `target` when it has room; an empty load means the
    // drone may go back.
    void Unload(TransportableStorage* target);

    // The drone's own stack; nullptr when none is assigned.
    TransportableStorage* Storage() const { return _storage.Get(); }
    // The trigger the current delivery goes to; nullptr before the first one.
    TransferTrigger* CurrentTarget() const { return _currentTarget.Get(); }
    // The tick clock.
    const AISpecs& Ai() const { return _ai; }

    void Start() override;
    void Update() override;

    static void Describe(auto& type) {
        HelperBase::Describe(type);
        type.Construct(&HelperDrone::Construct);
        type.Field("_ai", &HelperDrone::_ai);
        type.Field("_storage", &HelperDrone::_storage);
        type.Field("_targetDistance", &HelperDrone::_targetDistance);
        type.Field("_moveSpeed", &HelperDrone::_moveSpeed);
        type.Field("_atTarget", &HelperDrone::_atTarget);
    }

private:
    void Construct(GameManager* gameManager) { _gameManager = gameManager; }
    // One decision, by state.
    void Tick();
    // Plays a flight to the target's position: `startState` when it begins, `endState` once
    // landed. Without a target nothing happens (reported at start-up).
    void MoveTo(const TransferTrigger* target, State startState, State endState);
    // Logs the references a route needs and lacks.
    void ReportMissingReferences() const;

    AISpecs _ai;
    engine::Handle<TransportableStorage> _storage;
    engine::Handle<TransferTrigger> _currentTarget;
    float _targetDistance = 1.0f;  // kept for scene data; the flights do not read it
    // World units per second of the crossing leg.
    float _moveSpeed = 1.0f;
    bool _atTarget = false;  // kept for scene data; the flights do not read it
    GameManager* _gameManager = nullptr;
};

}  // namespace Corvanith::GameName
