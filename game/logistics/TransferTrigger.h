#pragma once
// A trigger volume that moves items one at a time, on a fixed rhythm, between the stacked
// storage it is bound to and a visiting storage: bound to `_from` it is a pickup point (source
// into visitor), bound to `_to` a drop point (visitor into destination). Each flight lasts
// TransferDuration along an arc above the target; the item joins its target on landing.
//
// A refused landing loses no item while a storage is left for it: a flight whose landing is
// refused (the target filled up meanwhile, its capacity fell) flies back to the storage it came
// from, and if that is gone or full too, it hovers over its target (over the storage it came
// from when the target is gone) and lands as soon as there is room. Only an item whose target
// and source are both gone is dropped where it is, with a warning.

#include <array>
#include <vector>

#include "engine/assets/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "game/logistics/Transportable.h"
#include "game/logistics/TransportableStorage.h"

namespace engine {
class Collider;
}

namespace Corvanith::GameName {

class TransferTrigger : public engine::Component {
public:
    static constexpr float TransferDuration = 0.2f;

    // Which items the trigger may move.
    enum class Mode { All = 0, OnlySellable = 1, OnlyNonSellable = 2 };
    friend constexpr auto EnumNames(Mode) {
        using engine::EnumName;
        return std::array{EnumName{"All", Mode::All}, EnumName{"OnlySellable", Mode::OnlySellable},
                          EnumName{"OnlyNonSellable", Mode::OnlyNonSellable}};
    }

    // One flight.
    struct Transfer {
        float StartTime = 0.0f;
        float Duration = TransferDuration;
        engine::Handle<Transportable> Item;
        engine::Vector3 StartPosition;
        // The landing slot in the target's local frame (where the item jumps to on landing).
        engine::Vector3 TargetPosition;
        engine::Handle<TransportableStorage> Target;
        // Where the item was taken from; its home when the target refuses it. Unset when the
        // caller launched an item of its own (the robot arm).
        engine::Handle<TransportableStorage> Source;
        // True for a flight taking a refused item back: its landing is not a transfer.
        bool Returning = false;
        // True once the landing was refused with nowhere else to go: it waits over the target.
        bool Waiting = false;

        float Progress() const;
    };

    // Raised with true when a flight has just filled its destination.
    engine::Event<bool> OnDestinationCapacityMax;
    // Raised when a flight has landed in the storage it was launched to.
    engine::Event<Transportable*> OnItemTransferred;

    // True when there is something to move: `_from` holds an item, or `_to` is not full.
    bool CanTransfer() const;
    // Whether a drop point would take the visitor's next item now, by the checks TryTransfer
    // makes; false for a pickup point.
    bool TakesFrom(const TransportableStorage& visitor) const;
    // Starts one flight between the bound storage and the visitor if allowed.
    bool TryTransfer(TransportableStorage* otherStorage);
    // Launches a flight of `item` (already detached) into `target` (`_to` when null).
    void AddTransfer(Transportable* item, TransportableStorage* target = nullptr,
                     TransportableStorage* source = nullptr);
    // Whether one more flight would overfill `destination`, counting this trigger's flights
    // and the flights other triggers have announced to it.
    bool DestinationFull(const TransportableStorage* destination) const;
    // The storage a pickup point gives from (null for a drop point).
    TransportableStorage* From() const { return _from.Get(); }
    // The storage a drop point fills (null for a pickup point).
    TransportableStorage* To() const { return _to.Get(); }
    // The flights in the air (waiting ones included), oldest first.
    const std::vector<Transfer>& Transfers() const { return _transfers; }
    // Raises OnDestinationCapacityMax(full).
    void DestinationCapacityMaxChanged(bool full) { OnDestinationCapacityMax.Raise(full); }

    void Update() override;
    void OnTriggerStay(engine::Collider& other) override;

    static void Describe(auto& type) {
        type.Field("_from", &TransferTrigger::_from);
        type.Field("_to", &TransferTrigger::_to);
        type.Field("_transferInterval", &TransferTrigger::_transferInterval);
        type.Field("_acceptMode", &TransferTrigger::_acceptMode);
    }

protected:
    // Places one flying item for this frame: a quadratic arc over a point 2 units above the
    // target's origin, read anew each frame so the flight follows a moving target.
    virtual void UpdateTransfer(Transfer& transfer);
    // Lands the oldest due flight.
    void DequeueTransfer();

private:
    bool Accepts(const Transportable& item) const;
    // Lands the flight at `index`; returns false when the flight stays in the air.
    bool Land(std::size_t index);
    // Finds the refused item a new home; false when it must wait over its target.
    bool Redirect(Transfer& transfer);

    engine::Handle<TransportableStorage> _from;
    engine::Handle<TransportableStorage> _to;
    float _transferInterval = 0.1f;
    Mode _acceptMode = Mode::All;
    std::vector<Transfer> _transfers;
    float _nextTransfer = 0.0f;
};

}  // namespace Corvanith::GameName
