#pragma once
// The overlapping pairs of the physics world: a slab of TriggerPair records, reused through a
// free list, and on each collider the list of its own pairs. Finding a pair looks through the
// shorter of its two colliders' lists, and removing a collider's pairs visits those pairs only,
// so neither grows with the number of pairs in the world.

#include <cstdint>
#include <vector>

#include "engine/physics/TriggerPair.h"

namespace engine {

class Collider;

class PairTable {
public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    // The pair of `x` and `y` (either order), or kNone.
    std::uint32_t Find(const Collider& x, const Collider& y) const;
    // A new pair with sides `a` (joined the world first) and `b`; its serial is left at zero.
    std::uint32_t Create(Collider& a, Collider& b);
    // Ends the pair: it leaves both colliders' lists and its record is free for reuse.
    void Erase(std::uint32_t index);
    // Ends every pair, leaving the colliders' lists empty.
    void Clear();

    // The record of a pair; `live` is false once it was erased.
    TriggerPair& operator[](std::uint32_t index) { return pairs_[index]; }
    const TriggerPair& operator[](std::uint32_t index) const { return pairs_[index]; }
    // Records in the slab, live or free (the bound for a walk over all pairs).
    std::uint32_t capacity() const { return static_cast<std::uint32_t>(pairs_.size()); }
    // Live pairs.
    std::size_t size() const { return live_; }

private:
    void Unlink(Collider& c, std::uint32_t pos);

    std::vector<TriggerPair> pairs_;
    std::vector<std::uint32_t> free_;
    std::size_t live_ = 0;
};

}  // namespace engine
