#pragma once
// The bookkeeping of one overlapping pair of colliders (at least one a trigger), and the
// events the physics step buffers for delivery.

#include <cstddef>
#include <cstdint>

#include "engine/core/Handle.h"

namespace engine {

class Collider;

// Names a pair by the packed ids of its two colliders, the smaller first.
struct PairKey {
    std::uint64_t lo = 0;
    std::uint64_t hi = 0;

    // The key of two colliders' ids, in either order.
    static PairKey Of(ObjectId a, ObjectId b);
    // True when the pair has a collider with that id.
    bool Has(ObjectId id) const { return lo == id.Packed() || hi == id.Packed(); }
    friend bool operator==(const PairKey&, const PairKey&) = default;
};

// Hash of a pair key for the pair table.
struct PairKeyHash {
    std::size_t operator()(const PairKey& k) const {
        return static_cast<std::size_t>(k.lo * 0x9E3779B97F4A7C15ull ^ (k.hi + 0x632BE59BD9B4E019ull + (k.lo << 6)));
    }
};

// A pair in the table: its sides (a joined the world first), its creation number (the delivery
// order), the last step it was seen overlapping, and whether its enter was delivered.
struct TriggerPair {
    Handle<Collider> a;
    Handle<Collider> b;
    std::uint64_t serial = 0;
    std::uint64_t seenStep = 0;
    bool entered = false;
};

// Which trigger hook an event calls.
enum class TriggerEventKind { Enter, Stay, Exit };

// One buffered event of a step: the pair is looked up again at delivery time.
struct TriggerEvent {
    TriggerEventKind kind;
    std::uint64_t serial;
    PairKey key;
};

// Calls the hook on every enabled component of both sides: a's components get b's collider and
// b's get a's. Handles are resolved before each call; a side whose object is inactive or gone
// gets no calls.
void DeliverTriggerEvent(TriggerEventKind kind, Handle<Collider> a, Handle<Collider> b);

}  // namespace engine
