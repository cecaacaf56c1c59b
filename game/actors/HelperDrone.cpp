/*
 * Flies a drone back and forth between two triggers. Update runs Tick on the slow clock, and Tick
 * starts a flight or checks whether the load allows the next one. MoveTo plays each flight as a
 * tween sequence whose callbacks set the state at both ends, so ticks and callbacks share _state
 * and hand the round to each other.
 */
#include "game/actors/HelperDrone.h"

#include "engine/log/Log.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace Corvanith::GameName {

namespace {

// A tween of one world-position axis of `transform`, leaving the other two alone so that
// joined tweens of different axes do not fight.
engine::TweenRef MoveAxis(engine::Transform& transform, float engine::Vector3::*axis, float to, float duration) {
    // The tween runs after this function has returned, so the lambdas copy a handle instead of
    // referring to locals.
    engine::Handle<engine::Transform> target(&transform);
    auto get = [target, axis] { return target->position().*axis; };
    auto set = [target, axis](float value) {
        engine::Vector3 p = target->position();
        p.*axis = value;
        target->SetPosition(p);
    };
    return engine::DoFloat(&transform, get, set, to, duration).SetEase(engine::Ease::InOutSine);
}

}  // namespace

int HelperDrone::GetCapacity() const { return _storage ? _storage->MaxCapacity() : 0; }

bool HelperDrone::IsFull() const { return _storage && _storage->IsFull(); }

int HelperDrone::GetCount() const { return _storage ? _storage->Count() : 0; }

void HelperDrone::Load(Transportable* item) {
    if (_storage && !_storage->IsFull()) _storage->Add(item);
}

void HelperDrone::Send(TransferTrigger* target) {
    _currentTarget = target;
    _state = State::StartDelivery;
}

void HelperDrone::Unload(TransportableStorage* target) {
    // Checked before the target, so an empty drone heads back even if the target is full. A drone
    // without storage also counts 0 and leaves here, which keeps the use of _storage below valid.
    if (GetCount() == 0) {
        _state = State::StartReturn;
        return;
    }
    if (!target || target->IsFull()) return;
    Transportable* item = _storage->Take();
    // A refusal puts the item back rather than leaving it detached from every storage.
    if (!target->Add(item)) _storage->Add(item);
}

void HelperDrone::Start() {
    ReportMissingReferences();
    // The first flight counts as a return: from wherever the scene placed it, the drone goes to
    // the loading trigger.
    MoveTo(_from.Get(), State::Returning, State::WaitingPickup);
}

void HelperDrone::ReportMissingReferences() const {
    if (!_storage) engine::Log::Error("HelperDrone " + Name() + " has no storage to carry items in", Name());
    if (!_from) engine::Log::Error("HelperDrone " + Name() + " has no loading trigger (from)", Name());
    if (!_to) engine::Log::Error("HelperDrone " + Name() + " has no unloading trigger (to)", Name());
    // Written as a negation so that NaN is reported too.
    if (!(_moveSpeed > 0.0f)) engine::Log::Error("HelperDrone " + Name() + " needs a move speed above 0", Name());
}

void HelperDrone::Update() {
    if (!_ai.TickReady()) return;
    Tick();
    _ai.Tick();
}

void HelperDrone::Tick() {
    switch (_state) {
        case State::WaitingPickup:
            if (ReadyToDepart()) Send(_to.Get());
            break;
        case State::StartDelivery: MoveTo(_currentTarget.Get(), State::Delivering, State::WaitingDelivery); break;
        case State::WaitingDelivery:
            if (ReadyToReturn()) _state = State::StartReturn;
            break;
        case State::StartReturn: MoveTo(_from.Get(), State::Returning, State::WaitingPickup); break;
        // In flight the sequence's callbacks change the state, so a tick must not start a second
        // flight.
        case State::Idle:
        case State::Delivering:
        case State::Returning: break;
    }
}

void HelperDrone::MoveTo(const TransferTrigger* target, State startState, State endState) {
    // The state stays as it was, so StartDelivery and StartReturn try again at the next tick.
    if (!target) return;
    engine::Transform& body = transform();
    const engine::Vector3 destination = target->transform().position();
    // Shared by the x and z tweens, which keeps the path straight: 10 units at speed 2 take 5
    // seconds on both axes.
    const float duration = engine::Vector3::Distance(destination, body.position()) / _moveSpeed;
    engine::Handle<HelperDrone> self(this);
    auto enter = [self](State state) {
        return [self, state] {
            if (HelperDrone* drone = self.Get()) drone->_state = state;
        };
    };
    // The end state comes last, so the drone counts as waiting only once it is down.
    engine::MakeSequence()
        .AppendCallback(enter(startState))
        .Append(MoveAxis(body, &engine::Vector3::y, CruiseHeight, ClimbDuration))
        .AppendInterval(HoverDuration)
        .Append(MoveAxis(body, &engine::Vector3::x, destination.x, duration))
        .Join(MoveAxis(body, &engine::Vector3::z, destination.z, duration))
        .AppendInterval(HoverDuration)
        .Append(MoveAxis(body, &engine::Vector3::y, GroundHeight, ClimbDuration))
        .AppendCallback(enter(endState))
        .Play();
}

}  // namespace Corvanith::GameName
