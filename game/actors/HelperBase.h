#pragma once
// The base of the helpers that carry items between two transfer triggers on their own. A
// helper moves no items itself: it parks its stack in the loading trigger's volume until that
// trigger has filled it, travels to the unloading trigger and waits there until that trigger
// has emptied it, then goes back. The state says where in that round it is.

#include <array>

#include "engine/assets/EnumNames.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "game/logistics/TransferTrigger.h"
#include "game/logistics/Transportable.h"

namespace Corvanith::GameName {

class HelperBase : public engine::Component {
public:
    // Where in its round the helper is.
    enum class State {
        Idle = 0,             // before the first flight has begun
        WaitingPickup = 1,    // parked at the loading trigger, being filled
        StartDelivery = 2,    // full; leaves for the destination at the next tick
        Delivering = 3,       // on its way to the destination
        WaitingDelivery = 4,  // parked at the unloading trigger, being emptied
        StartReturn = 5,      // empty; leaves for the loading trigger at the next tick
        Returning = 6,        // on its way back
    };
    friend constexpr auto EnumNames(State) {
        using engine::EnumName;
        return std::array{EnumName{"Idle", State::Idle},
                          EnumName{"WaitingPickup", State::WaitingPickup},
                          EnumName{"StartDelivery", State::StartDelivery},
                          EnumName{"Delivering", State::Delivering},
                          EnumName{"WaitingDelivery", State::WaitingDelivery},
                          EnumName{"StartReturn", State::StartReturn},
                          EnumName{"Returning", State::Returning}};
    }

    // How many items the helper can carry.
    virtual int GetCapacity() const = 0;
    // Whether the load is complete (announced arrivals included).
    virtual bool IsFull() const = 0;
    // How many items the helper carries now.
    virtual int GetCount() const = 0;
    // Puts an item into the load when there is room.
    virtual void Load(Transportable* item) = 0;
    // Makes `target` the destination and gets ready to leave.
    virtual void Send(TransferTrigger* target) = 0;

    // Parked at the loading trigger with room left.
    bool ReadyToLoad() const;
    // Parked at the loading trigger and full.
    bool ReadyToDepart() const;
    // Parked at the unloading trigger and empty.
    bool ReadyToReturn() const;
    // The current state.
    State HelperState() const { return _state; }

    static void Describe(auto& type) {
        type.Field("_from", &HelperBase::_from);
        type.Field("_to", &HelperBase::_to);
        type.Field("_state", &HelperBase::_state);
    }

protected:
    // The loading trigger: its source storage feeds visitors.
    engine::Handle<TransferTrigger> _from;
    // The unloading trigger: its destination storage receives from visitors.
    engine::Handle<TransferTrigger> _to;
    State _state = State::Idle;
};

}  // namespace Corvanith::GameName
