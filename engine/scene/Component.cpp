/*
 * Forwards a component's requests to the current engine, which holds the coroutines, delayed calls
 * and lifecycle. Sequences and named calls are filed under the component's packed id, so
 * cancelling by id or name touches this component's entries only. Apart from the destructor, which
 * tolerates a missing engine, these calls use Engine::Current().
 */
#include "engine/scene/Component.h"

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {

Component::~Component() {
    // Safety net for teardown paths that skip the lifecycle (scene unload at exit, tests).
    if (Engine* e = Engine::TryCurrent()) e->ForgetComponent(*this);
}

Transform& Component::transform() const { return owner_->transform(); }

const std::string& Component::Name() const { return owner_->Name(); }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // The switch is already stored; on a dormant or inactive object no hook runs now. From here on
    // the component needs an owner.
    if (owner_->dormant_ || !owner_->activeInHierarchy()) return;
    Engine& e = Engine::Current();
    if (value)
        e.ActivateComponent(*this);
    else
        e.DisableComponent(*this);
}

CoroutineId Component::StartCoroutine(Co co) {
    // Refused before the coroutine reaches the scheduler; the caller gets a default id.
    if (!owner_->activeInHierarchy() || owner_->dormant_) {
        Log::Warning("Coroutine couldn't be started because the object is inactive", Name());
        return CoroutineId{};
    }
    Engine& e = Engine::Current();
    return e.coroutines().Start(Id().Packed(), std::move(co));
}

void Component::StopCoroutine(CoroutineId id) { Engine::Current().coroutines().Stop(id); }

void Component::StopAllCoroutines() { Engine::Current().coroutines().StopAll(Id().Packed()); }

void Component::Invoke(std::string name, float delay, std::function<void()> fn) {
    Engine& e = Engine::Current();
    // The due time is absolute: at exactTime 10 a delay of 2 schedules the call for 12.
    e.delayedCalls().Schedule(Id().Packed(), std::move(name), e.time().exactTime + delay, std::move(fn));
}

void Component::InvokeRepeating(std::string name, float delay, float interval, std::function<void()> fn) {
    Engine& e = Engine::Current();
    // Only the first call uses the delay; the interval is passed on as a duration, not a time.
    e.delayedCalls().ScheduleRepeating(Id().Packed(), std::move(name), e.time().exactTime + delay, interval,
                                       std::move(fn));
}

void Component::CancelInvoke(std::string_view name) { Engine::Current().delayedCalls().Cancel(Id().Packed(), name); }

void Component::CancelInvoke() { Engine::Current().delayedCalls().CancelAll(Id().Packed()); }

bool Component::IsInvoking(std::string_view name) const {
    return Engine::Current().delayedCalls().IsPending(Id().Packed(), name);
}

}  // namespace engine
