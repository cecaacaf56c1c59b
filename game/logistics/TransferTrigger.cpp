/*
 * Moves items between storages as timed flights. A visitor staying in the volume leads through
 * OnTriggerStay to TryTransfer, which takes the source's top item and passes it to AddTransfer;
 * that announces it to the target and queues a Transfer. Update poses the queued flights, then
 * lands the due ones: Land adds the item to its target or, when refused, lets Redirect send it
 * back or keep it waiting. The announcement held by the target makes the flight count against its
 * capacity, for other triggers too.
 */
#include "game/logistics/TransferTrigger.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace Corvanith::GameName {

namespace {
float Now() { return engine::Time().time; }

// IncomingCount() covers stored and announced items together, so the difference is the flights
// alone.
int AnnouncedFlights(const TransportableStorage& storage) { return storage.IncomingCount() - storage.Count(); }

// Whether the storage's Add would take this item now (its own announcement does not count).
bool HasRoomFor(const TransportableStorage& storage, const Transportable& item) {
    const int max = storage.MaxCapacity();
    if (storage.Disabled || max < 0) return true;
    // With a limit of 10, 9 stored and only this item announced, others is 0 and the item may
    // land; counting its own announcement would keep it hovering.
    const int others = AnnouncedFlights(storage) - (storage.IsIncoming(&item) ? 1 : 0);
    return storage.Count() + others < max;
}
}  // namespace

float TransferTrigger::Transfer::Progress() const { return (Now() - StartTime) / Duration; }

bool TransferTrigger::CanTransfer() const {
    // `_from` is tested first here and in TryTransfer, so a trigger with both storages bound acts
    // as a pickup point.
    if (_from) return _from->Count() > 0;
    return _to && !_to->IsFull();
}

bool TransferTrigger::Accepts(const Transportable& item) const {
    switch (_acceptMode) {
        case Mode::All: return true;
        case Mode::OnlySellable: return item.CanBeSold();
        case Mode::OnlyNonSellable: return !item.CanBeSold();
    }
    return false;
}

void TransferTrigger::OnTriggerStay(engine::Collider& other) {
    if (!(Now() > _nextTransfer)) return;
    TransportableStorage* visitor = other.gameObject().GetComponent<TransportableStorage>();
    if (!visitor) return;
    // The interval starts only after a successful transfer; a refused attempt is retried at the
    // next callback.
    if (TryTransfer(visitor)) _nextTransfer = Now() + _transferInterval;
}

bool TransferTrigger::TryTransfer(TransportableStorage* otherStorage) {
    TransportableStorage* source = nullptr;
    TransportableStorage* destination = nullptr;
    if (_from) {
        source = _from.Get();
        destination = otherStorage;
    } else if (_to) {
        source = otherStorage;
        destination = _to.Get();
    } else {
        engine::Log::Error("Assign at least a From or a To storage to " + Name() + "!", Name());
        return false;
    }
    if (!source || !destination || source == destination || source->Count() == 0) return false;
    // Checked before Take(), which already detaches the item and raises events. Both pass over
    // destroyed entries, so they mean the same item.
    const Transportable* top = source->PeekNext();
    if (!top || !Accepts(*top) || DestinationFull(destination)) return false;
    AddTransfer(source->Take(), destination, source);
    return true;
}

bool TransferTrigger::TakesFrom(const TransportableStorage& visitor) const {
    const TransportableStorage* destination = _to.Get();
    if (_from || !destination || destination == &visitor) return false;
    const Transportable* top = visitor.PeekNext();
    return top && Accepts(*top) && !DestinationFull(destination);
}

void TransferTrigger::AddTransfer(Transportable* item, TransportableStorage* target, TransportableStorage* source) {
    if (!item) return;
    if (!target) target = _to.Get();
    if (!target) return;
    target->RegisterIncoming(item);
    Transfer transfer;
    transfer.Target = target;
    transfer.Source = source;
    transfer.StartPosition = item->transform().position();
    // The slot depends on the stored items and the flights announced earlier: with 3 stored and 1
    // flight ahead, this one aims at slot 4.
    transfer.TargetPosition = target->GetLocation(item);
    transfer.Item = item;
    transfer.Duration = TransferDuration;
    transfer.StartTime = Now();
    _transfers.push_back(transfer);
    // The new flight is already counted here, so 9 stored items plus this one raise the event for
    // a capacity of 10.
    if (DestinationFull(target)) OnDestinationCapacityMax.Raise(true);
}

bool TransferTrigger::DestinationFull(const TransportableStorage* destination) const {
    if (!destination) return true;
    const int max = destination->MaxCapacity();
    if (max < 0) return false;
    // Flights other triggers announced count too; taking the larger of the two keeps the
    // single-trigger case exactly as before while stopping two triggers from overfilling. A
    // flight whose item was destroyed in the air holds no slot.
    const int ownFlights = static_cast<int>(
        std::count_if(_transfers.begin(), _transfers.end(), [](const Transfer& t) { return t.Item.Get() != nullptr; }));
    // Own flights are normally among the announced ones, so the counts must not be summed: 2 own
    // and 3 announced make 3 in flight, not 5.
    const int inFlight = std::max(ownFlights, AnnouncedFlights(*destination));
    return destination->Count() + inFlight >= max;
}

void TransferTrigger::Update() {
    for (Transfer& transfer : _transfers) UpdateTransfer(transfer);
    const float now = Now();
    // Indexed because Land changes the vector. When it returns true, the next flight has moved
    // into slot i, so i stays; a return flight appended meanwhile starts now and is not yet due.
    for (std::size_t i = 0; i < _transfers.size();) {
        if (now > _transfers[i].StartTime + TransferDuration && Land(i)) continue;
        ++i;
    }
}

void TransferTrigger::UpdateTransfer(Transfer& transfer) {
    Transportable* item = transfer.Item.Get();
    TransportableStorage* target = transfer.Target.Get();
    if (!item || !target) return;
    // Clamped so that an overdue or waiting flight stays at t = 1, which is exactly the target's
    // origin. At t = 0.5 an item that started level with the target is 1 unit above it.
    const float t = engine::Mathf::Clamp01((Now() - transfer.StartTime) / transfer.Duration);
    const engine::Vector3 end = target->transform().position();
    const engine::Vector3 control = end + engine::Vector3{0, 2, 0};
    const engine::Vector3 start = transfer.StartPosition;
    item->transform().SetPosition(
        engine::Vector3::Lerp(engine::Vector3::Lerp(start, control, t), engine::Vector3::Lerp(control, end, t), t));
}

void TransferTrigger::DequeueTransfer() {
    if (!_transfers.empty()) Land(0);
}

bool TransferTrigger::Land(std::size_t index) {
    // A copy, since the erase below and flights added later would invalidate a reference into the
    // vector.
    Transfer transfer = _transfers[index];
    Transportable* item = transfer.Item.Get();
    TransportableStorage* target = transfer.Target.Get();
    // A waiting flight is tested before Add is called, because Add drops the item's announcement
    // even when it refuses the item.
    if (item && target && transfer.Waiting && !HasRoomFor(*target, *item)) return false;
    // Removed before Add raises the storage's events, so their listeners no longer find this item
    // among the flights.
    _transfers.erase(_transfers.begin() + static_cast<std::ptrdiff_t>(index));
    if (!item) return true;  // destroyed in the air: nothing left to land
    if (target && target->Add(item)) {
        if (!transfer.Returning) OnItemTransferred.Raise(item);
        return true;
    }
    if (Redirect(transfer)) return true;
    // Kept in its old place in the queue so the landing order stays by launch time.
    _transfers.insert(_transfers.begin() + static_cast<std::ptrdiff_t>(std::min(index, _transfers.size())), transfer);
    return false;
}

bool TransferTrigger::Redirect(Transfer& transfer) {
    Transportable* item = transfer.Item.Get();
    TransportableStorage* target = transfer.Target.Get();
    TransportableStorage* home = transfer.Source.Get();
    if (home && home != target && !home->IsFull()) {
        home->RegisterIncoming(item);
        Transfer back;
        back.Item = item;
        back.Target = home;
        back.Source = target;
        // Flipped rather than set: a refused return flight heads for its first target again, and
        // landing there is a transfer after all.
        back.Returning = !transfer.Returning;
        back.StartPosition = item->transform().position();
        back.TargetPosition = home->GetLocation(item);
        back.StartTime = Now();
        _transfers.push_back(back);
        return true;
    }
    if (!target) {
        if (!home) {
            engine::Log::Warning("Dropping item " + item->Name() + ": its flight has no storage left", Name());
            return true;
        }
        transfer.Target = home;  // the target is gone: wait over the storage it came from
        transfer.Source = nullptr;
        transfer.Returning = !transfer.Returning;
        target = home;
    }
    // A refusing Add has removed the announcement, and a storage that just became the target never
    // had one. Announcing again keeps a slot counted for the waiting item; the check avoids the
    // error for a double announcement.
    if (!target->IsIncoming(item)) target->RegisterIncoming(item);
    transfer.TargetPosition = target->GetLocation(item);
    transfer.Waiting = true;
    return false;
}

}  // namespace Corvanith::GameName
