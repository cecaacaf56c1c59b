#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Collider.h"

namespace engine {

namespace {
bool BySerial(const TriggerEvent& x, const TriggerEvent& y) { return x.serial < y.serial; }
}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {}

PhysicsWorld::~PhysicsWorld() {
    for (Collider* c : colliders_) {
        c->world_ = nullptr;
        c->slot_ = -1;
    }
}

void PhysicsWorld::Add(Collider& c) {
    if (c.world_) return;
    c.world_ = this;
    c.joinOrder_ = ++joinCount_;
    c.slot_ = static_cast<std::int32_t>(colliders_.size());
    colliders_.push_back(&c);
}

void PhysicsWorld::Unlist(Collider& c) {
    const auto slot = static_cast<std::size_t>(c.slot_);
    colliders_[slot] = colliders_.back();
    colliders_[slot]->slot_ = c.slot_;
    colliders_.pop_back();
    c.world_ = nullptr;
    c.slot_ = -1;
}

void PhysicsWorld::Remove(Collider& c) {
    Unlist(c);
    if (c.pairCount_ == 0) return;
    std::vector<TriggerEvent> exits;
    for (const auto& [key, pair] : pairs_)
        if (key.Has(c.Id())) exits.push_back({TriggerEventKind::Exit, pair.serial, key});
    std::sort(exits.begin(), exits.end(), BySerial);
    for (const TriggerEvent& e : exits) {
        auto it = pairs_.find(e.key);
        if (it == pairs_.end()) continue;  // an earlier exit hook already ended it
        const TriggerPair pair = it->second;
        Erase(it);
        if (pair.entered && !engine_.isQuitting()) DeliverTriggerEvent(TriggerEventKind::Exit, pair.a, pair.b);
    }
}

void PhysicsWorld::Forget(Collider& c) {
    Unlist(c);
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        auto next = std::next(it);
        if (it->first.Has(c.Id())) Erase(it);
        it = next;
    }
}

void PhysicsWorld::Erase(PairTable::iterator it) {
    if (Collider* a = it->second.a.Get()) --a->pairCount_;
    if (Collider* b = it->second.b.Get()) --b->pairCount_;
    pairs_.erase(it);
}

void PhysicsWorld::Step() {
    if (stepping_) {
        Log::Error("PhysicsWorld::Step was called from a trigger hook; ignored");
        return;
    }
    stepping_ = true;
    ++step_;
    GatherShapes();
    FindOverlaps();
    CollectExits();
    std::sort(events_.begin(), events_.end(), BySerial);
    DeliverEvents();
    stepping_ = false;
}

void PhysicsWorld::GatherShapes() {
    shapes_.resize(colliders_.size());
    boxes_.resize(colliders_.size());
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        shapes_[i] = colliders_[i]->WorldShape();
        boxes_[i] = shapes_[i].box;
    }
}

void PhysicsWorld::FindOverlaps() {
    events_.clear();
    broadPhase_.FindPairs(boxes_, candidates_);
    for (const auto& [i, j] : candidates_) Consider(i, j);
}

void PhysicsWorld::Consider(std::uint32_t i, std::uint32_t j) {
    Collider* a = colliders_[i];
    Collider* b = colliders_[j];
    if (!a->isTrigger && !b->isTrigger) return;
    if (&a->gameObject() == &b->gameObject()) return;
    if (!ShapesOverlap(shapes_[i], shapes_[j])) return;
    if (b->joinOrder_ < a->joinOrder_) std::swap(a, b);
    const PairKey key = PairKey::Of(a->Id(), b->Id());
    auto [it, created] = pairs_.try_emplace(key);
    TriggerPair& pair = it->second;
    pair.seenStep = step_;
    if (created) {
        pair.a = a;
        pair.b = b;
        pair.serial = ++pairSerial_;
        ++a->pairCount_;
        ++b->pairCount_;
        events_.push_back({TriggerEventKind::Enter, pair.serial, key});
    } else {
        events_.push_back({TriggerEventKind::Stay, pair.serial, key});
    }
}

// Pairs not seen this step stay in the table until their exit is delivered, so a collider
// leaving in the meantime still ends them exactly once.
void PhysicsWorld::CollectExits() {
    for (const auto& [key, pair] : pairs_)
        if (pair.seenStep != step_) events_.push_back({TriggerEventKind::Exit, pair.serial, key});
}

void PhysicsWorld::DeliverEvents() {
    for (std::size_t i = 0; i < events_.size(); ++i) {
        const TriggerEvent e = events_[i];
        auto it = pairs_.find(e.key);
        if (it == pairs_.end() || it->second.serial != e.serial) continue;
        TriggerPair& pair = it->second;
        const Handle<Collider> a = pair.a, b = pair.b;
        if (e.kind == TriggerEventKind::Exit) {
            const bool entered = pair.entered;
            Erase(it);
            if (!entered) continue;
        } else if (e.kind == TriggerEventKind::Enter) {
            pair.entered = true;
        } else if (!pair.entered) {
            continue;
        }
        DeliverTriggerEvent(e.kind, a, b);
    }
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Bounds& box, bool includeTriggers) const {
    return Query(ColliderShape::Box(box), includeTriggers);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, bool includeTriggers) const {
    return Query(ColliderShape::Sphere(center, radius), includeTriggers);
}

std::vector<Collider*> PhysicsWorld::Query(const ColliderShape& shape, bool includeTriggers) const {
    std::vector<Collider*> found;
    for (Collider* c : colliders_)
        if ((includeTriggers || !c->isTrigger) && ShapesOverlap(c->WorldShape(), shape)) found.push_back(c);
    std::sort(found.begin(), found.end(),
              [](const Collider* x, const Collider* y) { return x->joinOrder_ < y->joinOrder_; });
    return found;
}

}  // namespace engine
