#pragma once
// The bookkeeping of one overlapping pair of colliders (at least one a trigger), and the
// events the physics step buffers for delivery.

#include <cstdint>

#include "engine/core/Handle.h"

namespace engine {

class Collider;

// A pair in the table: its sides (a joined the world first), its creation number (the delivery
// order), the last step it was seen overlapping, and whether its enter was delivered. The raw
// side pointers and positions are the table's own links: a pair never outlives its colliders,
// which end their pairs when they leave the world.
struct TriggerPair {
    Handle<Collider> a;
    Handle<Collider> b;
    std::uint64_t serial = 0;
    std::uint64_t seenStep = 0;
    bool entered = false;
    bool live = false;
    Collider* sideA = nullptr;
    Collider* sideB = nullptr;
    std::uint32_t posInA = 0;  // index in a's list of pairs
    std::uint32_t posInB = 0;  // index in b's list of pairs
};

// Which trigger hook an event calls.
enum class TriggerEventKind { Enter, Stay, Exit };

// One buffered event of a step: the pair is looked up again at delivery time (its record may
// have been ended, or reused by a pair with another serial, by then).
struct TriggerEvent {
    TriggerEventKind kind;
    std::uint64_t serial;
    std::uint32_t pair;
};

// Calls the hook on every enabled component of both sides: a's components get b's collider and
// b's get a's (components whose types override no trigger hook are passed over: theirs do
// nothing). Handles are resolved before each call; a side whose object is inactive or gone
// gets no calls.
void DeliverTriggerEvent(TriggerEventKind kind, Handle<Collider> a, Handle<Collider> b);

}  // namespace engine
