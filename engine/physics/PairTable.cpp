/*
 * Keeps each pair's record and the index lists of its two colliders in step. A record stores where
 * its index sits in both lists, so Erase takes it out by position without searching; Create sets
 * those positions and Unlink corrects them when an entry moves.
 */
#include "engine/physics/PairTable.h"

#include "engine/physics/Collider.h"

namespace engine {

std::uint32_t PairTable::Find(const Collider& x, const Collider& y) const {
    const Collider& shorter = x.pairs_.size() <= y.pairs_.size() ? x : y;
    const Collider& other = &shorter == &x ? y : x;
    for (std::uint32_t index : shorter.pairs_) {
        const TriggerPair& p = pairs_[index];
        if (p.sideA == &other || p.sideB == &other) return index;
    }
    return kNone;
}

std::uint32_t PairTable::Create(Collider& a, Collider& b) {
    std::uint32_t index = 0;
    if (free_.empty()) {
        index = static_cast<std::uint32_t>(pairs_.size());
        pairs_.emplace_back();
    } else {
        index = free_.back();
        free_.pop_back();
    }
    // Taken after emplace_back, which may move the records; the reset below wipes what a reused
    // record held.
    TriggerPair& p = pairs_[index];
    p = TriggerPair{};
    p.a = &a;
    p.b = &b;
    p.sideA = &a;
    p.sideB = &b;
    p.posInA = static_cast<std::uint32_t>(a.pairs_.size());
    a.pairs_.push_back(index);
    p.posInB = static_cast<std::uint32_t>(b.pairs_.size());
    b.pairs_.push_back(index);
    p.live = true;
    ++live_;
    return index;
}

// Takes the entry at `pos` out of c's list, telling the pair moved into its place where it is.
void PairTable::Unlink(Collider& c, std::uint32_t pos) {
    const std::uint32_t moved = c.pairs_.back();
    c.pairs_[pos] = moved;
    c.pairs_.pop_back();
    // The entry was itself the last, so nothing moved. Otherwise, taking position 0 from {5, 8, 2}
    // leaves {2, 8}, and pair 2 is told 0.
    if (pos == c.pairs_.size()) return;
    TriggerPair& m = pairs_[moved];
    if (m.sideA == &c) {
        m.posInA = pos;
    } else {
        m.posInB = pos;
    }
}

void PairTable::Erase(std::uint32_t index) {
    TriggerPair& p = pairs_[index];
    // Lets Clear call this on free records without putting them in free_ twice.
    if (!p.live) return;
    Unlink(*p.sideA, p.posInA);
    Unlink(*p.sideB, p.posInB);
    p.live = false;
    p.sideA = p.sideB = nullptr;
    free_.push_back(index);
    --live_;
}

void PairTable::Clear() {
    for (std::uint32_t i = 0; i < pairs_.size(); ++i) Erase(i);
}

}  // namespace engine
