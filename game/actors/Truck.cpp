/*
 * Loads arrive through the bed's OnCapacityMax signal, which leads to OnTruckFull and, when the
 * truck is idle, to EmptyTruck. That builds the whole trip as one sequence, and _truckEmptying
 * stays set until its last callback. With the default away time a trip lasts 0.5 + 1 + 2 + 2 + 1 +
 * 0.5 = 7 seconds.
 */
#include "game/actors/Truck.h"

#include "engine/log/Log.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"

namespace Corvanith::GameName {

void Truck::OnCreate() {
    if (!_storage) engine::Log::Error("Truck needs a TransportableStorage in _storage", Name());
    if (!m_gate) engine::Log::Error("Truck needs a gate object in m_gate", Name());
}

void Truck::OnEnable() {
    // The callback captures this, so the connection is kept in a member for OnDisable to cut.
    if (_storage) _fullConnection = _storage->OnCapacityMax.Connect([this](bool full) { OnTruckFull(full); });
}

void Truck::OnDisable() { _fullConnection.Disconnect(); }

void Truck::Start() { OpenTruckGate(); }

void Truck::OnTruckFull(bool full) {
    if (full && !_truckEmptying) EmptyTruck();
}

void Truck::EmptyTruck() {
    // Read once while building, as both drives are measured from it: parked at z = 5, the truck
    // goes to -5 and comes back to exactly 5.
    const float z0 = transform().localPosition().z;
    // The sequence's first step only runs at the next tween pass; marking the truck busy now
    // keeps a second full signal in the same frame from starting a second trip.
    _truckEmptying = true;
    engine::SequenceRef sequence = engine::MakeSequence();
    sequence.AppendCallback([this] { _truckEmptying = true; });
    AppendGate(sequence, 1.0f);
    sequence.AppendInterval(DepartureWait);
    sequence.Append(DriveTween(z0 - DriveDistance, DriveOffDuration));
    sequence.AppendInterval(_truckAwayTime);
    sequence.AppendCallback([this] {
        // The bed is disabled just before it is cleared and stays so through the drive back and
        // the gate opening, until the last step enables it.
        SetStorageDisabled(true);
        ClearLoad();
    });
    sequence.Append(DriveTween(z0, ReturnDuration));
    AppendGate(sequence, 0.0f);
    sequence.AppendCallback([this] {
        SetStorageDisabled(false);
        _truckEmptying = false;
    });
    sequence.Play();
}

void Truck::OpenTruckGate() { GateTween(0.0f); }

void Truck::CloseTruckGate() { GateTween(1.0f); }

engine::TweenRef Truck::GateTween(float toScaleY) {
    engine::GameObject* gate = m_gate.Get();
    // The empty reference tells AppendGate that there is nothing to tween.
    if (!gate) return {};
    engine::Transform* t = &gate->transform();
    return engine::DoFloat(
        t, [t] { return t->localScale().y; },
        [t](float y) {
            // The scale is read afresh on each step and only y replaced, so the gate keeps its x
            // and z scale. DriveTween treats the position the same way.
            engine::Vector3 scale = t->localScale();
            scale.y = y;
            t->SetLocalScale(scale);
        },
        toScaleY, GateDuration);
}

void Truck::AppendGate(engine::SequenceRef& sequence, float toScaleY) {
    if (engine::TweenRef tween = GateTween(toScaleY); tween.IsActive())
        sequence.Append(tween);
    else
        sequence.AppendInterval(GateDuration);
}

engine::TweenRef Truck::DriveTween(float toZ, float duration) {
    engine::Transform* t = &transform();
    return engine::DoFloat(
               t, [t] { return t->localPosition().z; },
               [t](float z) {
                   engine::Vector3 position = t->localPosition();
                   position.z = z;
                   t->SetLocalPosition(position);
               },
               toZ, duration)
        .SetEase(engine::Ease::OutCubic);
}

void Truck::ClearLoad() {
    TransportableStorage* storage = _storage.Get();
    if (!storage) return;
    // Counted before Clear empties the list; null entries do not add to the total.
    for (const Transportable* item : storage->Items()) _itemsCarriedAway += item ? 1 : 0;
    storage->Clear();
}

void Truck::SetStorageDisabled(bool disabled) {
    if (TransportableStorage* storage = _storage.Get()) storage->Disabled = disabled;
}

}  // namespace Corvanith::GameName
