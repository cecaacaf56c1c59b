#pragma once
// The physics step as it was before the world kept its grid between steps, kept for the
// benchmarks' ratios: every step reads every shape, rebuilds the whole grid, tests every nearby
// pair and walks a hash table of pairs; removing a collider scans every pair in the world.
// It works on a fixed list of colliders given to it (the joining order is the list's order)
// and delivers the same hooks through the engine's DeliverTriggerEvent.
#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/GridBroadPhase.h"
#include "engine/physics/TriggerPair.h"

namespace physicsbench {

class PlainPhysicsWorld {
public:
    explicit PlainPhysicsWorld(std::vector<engine::Collider*> colliders) : colliders_(std::move(colliders)) {
        for (std::uint32_t i = 0; i < colliders_.size(); ++i) {
            info_[colliders_[i]] = {i, 0};
            joinOrder_.push_back(i + 1);
        }
    }

    // One step: all shapes, the full grid, the pair table, events by pair serial.
    void Step() {
        ++step_;
        shapes_.resize(colliders_.size());
        boxes_.resize(colliders_.size());
        for (std::size_t i = 0; i < colliders_.size(); ++i) {
            shapes_[i] = colliders_[i]->WorldShape();
            boxes_[i] = shapes_[i].box;
        }
        events_.clear();
        broadPhase_.FindPairs(boxes_, candidates_);
        for (const auto& [i, j] : candidates_) Consider(i, j);
        for (const auto& [key, pair] : pairs_)
            if (pair.seenStep != step_) events_.push_back({engine::TriggerEventKind::Exit, pair.serial, key});
        std::sort(events_.begin(), events_.end(), BySerial);
        Deliver();
    }

    // Takes a collider out: a scan of every pair for the ones it is part of, exits delivered.
    void Remove(engine::Collider& c) {
        Info& mine = info_[&c];
        const std::uint32_t slot = mine.slot;
        colliders_[slot] = colliders_.back();
        joinOrder_[slot] = joinOrder_.back();
        info_[colliders_[slot]].slot = slot;
        colliders_.pop_back();
        joinOrder_.pop_back();
        if (mine.pairCount == 0) return;
        std::vector<Event> exits;
        for (const auto& [key, pair] : pairs_)
            if (key.Has(c.Id())) exits.push_back({engine::TriggerEventKind::Exit, pair.serial, key});
        std::sort(exits.begin(), exits.end(), BySerial);
        for (const Event& e : exits) {
            auto it = pairs_.find(e.key);
            if (it == pairs_.end()) continue;
            const Pair pair = it->second;
            Erase(it);
            if (pair.entered) engine::DeliverTriggerEvent(engine::TriggerEventKind::Exit, pair.a, pair.b);
        }
    }

    std::size_t pairCount() const { return pairs_.size(); }

private:
    struct Key {
        std::uint64_t lo = 0, hi = 0;
        static Key Of(engine::ObjectId a, engine::ObjectId b) {
            const std::uint64_t x = a.Packed(), y = b.Packed();
            return x < y ? Key{x, y} : Key{y, x};
        }
        bool Has(engine::ObjectId id) const { return lo == id.Packed() || hi == id.Packed(); }
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return static_cast<std::size_t>(k.lo * 0x9E3779B97F4A7C15ull ^
                                            (k.hi + 0x632BE59BD9B4E019ull + (k.lo << 6)));
        }
    };
    struct Pair {
        engine::Handle<engine::Collider> a, b;
        std::uint64_t serial = 0, seenStep = 0;
        bool entered = false;
    };
    struct Event {
        engine::TriggerEventKind kind;
        std::uint64_t serial;
        Key key;
    };
    struct Info {
        std::uint32_t slot = 0;
        std::uint32_t pairCount = 0;
    };
    using Table = std::unordered_map<Key, Pair, KeyHash>;

    static bool BySerial(const Event& x, const Event& y) { return x.serial < y.serial; }

    void Consider(std::uint32_t i, std::uint32_t j) {
        engine::Collider* a = colliders_[i];
        engine::Collider* b = colliders_[j];
        if (!a->isTrigger && !b->isTrigger) return;
        if (&a->gameObject() == &b->gameObject()) return;
        if (!engine::ShapesOverlap(shapes_[i], shapes_[j])) return;
        if (joinOrder_[j] < joinOrder_[i]) std::swap(a, b);
        const Key key = Key::Of(a->Id(), b->Id());
        auto [it, created] = pairs_.try_emplace(key);
        Pair& pair = it->second;
        pair.seenStep = step_;
        if (created) {
            pair.a = a;
            pair.b = b;
            pair.serial = ++serial_;
            ++info_[a].pairCount;
            ++info_[b].pairCount;
            events_.push_back({engine::TriggerEventKind::Enter, pair.serial, key});
        } else {
            events_.push_back({engine::TriggerEventKind::Stay, pair.serial, key});
        }
    }

    void Erase(Table::iterator it) {
        if (engine::Collider* a = it->second.a.Get()) --info_[a].pairCount;
        if (engine::Collider* b = it->second.b.Get()) --info_[b].pairCount;
        pairs_.erase(it);
    }

    void Deliver() {
        for (const Event& e : events_) {
            auto it = pairs_.find(e.key);
            if (it == pairs_.end() || it->second.serial != e.serial) continue;
            Pair& pair = it->second;
            const engine::Handle<engine::Collider> a = pair.a, b = pair.b;
            if (e.kind == engine::TriggerEventKind::Exit) {
                const bool entered = pair.entered;
                Erase(it);
                if (!entered) continue;
            } else if (e.kind == engine::TriggerEventKind::Enter) {
                pair.entered = true;
            } else if (!pair.entered) {
                continue;
            }
            engine::DeliverTriggerEvent(e.kind, a, b);
        }
    }

    std::vector<engine::Collider*> colliders_;
    std::vector<std::uint64_t> joinOrder_;  // per slot, as the collider's own member was
    std::unordered_map<const engine::Collider*, Info> info_;
    std::uint64_t step_ = 0, serial_ = 0;
    Table pairs_;
    engine::GridBroadPhase broadPhase_;
    std::vector<engine::ColliderShape> shapes_;
    std::vector<engine::Bounds> boxes_;
    std::vector<engine::GridBroadPhase::Pair> candidates_;
    std::vector<Event> events_;
};

}  // namespace physicsbench
