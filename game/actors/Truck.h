#pragma once
// The end of a delivery line: a truck whose bed (a TransportableStorage) is loaded through a
// transfer trigger. When the bed reports itself full the truck closes its gate, drives ten units
// down its parent's z axis, waits, clears the load, drives back and opens the gate again, all as
// one tween sequence. A full signal while that runs is ignored.
//
// Scenes cannot wire events here, so the truck connects OnTruckFull to its bed's OnCapacityMax
// itself while enabled and disconnects while disabled.
//
// Items still flying towards the bed when it is cleared are not touched: the clear only takes
// what has landed, and the bed is disabled while the truck is away, so late flights land (and
// stay for the next trip) instead of being refused.

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/logistics/TransportableStorage.h"

namespace Corvanith::GameName {

class Truck : public engine::Component {
public:
    // How far the truck drives off along local z, and the lengths of the sequence's steps.
    static constexpr float DriveDistance = 10.0f;
    static constexpr float GateDuration = 0.5f;
    static constexpr float DepartureWait = 1.0f;
    static constexpr float DriveOffDuration = 2.0f;
    static constexpr float ReturnDuration = 1.0f;

    // Starts the emptying sequence when `full` and no sequence is running.
    void OnTruckFull(bool full);
    // Builds and plays the emptying sequence and marks the truck emptying at once; it does not
    // look at whether a sequence is running.
    void EmptyTruck();
    // Tweens the gate's local y-scale to 0 (open) in GateDuration.
    void OpenTruckGate();
    // Tweens the gate's local y-scale to 1 (closed) in GateDuration.
    void CloseTruckGate();

    // True from the start of an emptying sequence until its last step.
    bool IsEmptying() const { return _truckEmptying; }
    // Items in the bed now (landed ones; flights are not counted).
    int LoadCount() const { return _storage ? _storage->Count() : 0; }
    // Items the emptying sequences have cleared from the bed so far.
    int ItemsCarriedAway() const { return _itemsCarriedAway; }
    TransportableStorage* Storage() const { return _storage.Get(); }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    static void Describe(auto& type) {
        type.Field("m_gate", &Truck::m_gate);
        type.Field("m_speed", &Truck::m_speed);
        type.Field("m_targetScale", &Truck::m_targetScale);
        type.Field("_storage", &Truck::_storage);
        type.Field("_truckAwayTime", &Truck::_truckAwayTime);
    }

private:
    // The gate's local y-scale tween; empty when there is no gate.
    engine::TweenRef GateTween(float toScaleY);
    // Appends the gate's tween, or a wait as long when there is no gate, so the timings hold.
    void AppendGate(engine::SequenceRef& sequence, float toScaleY);
    // The truck's local z tween, out-cubic.
    engine::TweenRef DriveTween(float toZ, float duration);
    // Clears the bed and counts what was cleared.
    void ClearLoad();
    void SetStorageDisabled(bool disabled);

    engine::Handle<engine::GameObject> m_gate;
    float m_speed = 1.0f;             // kept for scene data; the sequence has fixed timings
    engine::Vector3 m_targetScale{};  // kept for scene data; the gate's scales are fixed
    engine::Handle<TransportableStorage> _storage;
    float _truckAwayTime = 2.0f;
    bool _truckEmptying = false;
    int _itemsCarriedAway = 0;
    engine::EventConnection _fullConnection;
};

}  // namespace Corvanith::GameName
