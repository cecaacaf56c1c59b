#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <tuple>
#include <typeinfo>

#include "engine/core/CachedCast.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/GridBroadPhase.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

bool BySerial(const TriggerEvent& x, const TriggerEvent& y) { return x.serial < y.serial; }

// Bit for bit, so a shape that stayed NaN does not count as moved at each step.
bool SameShape(const ColliderShape& x, const ColliderShape& y) {
    return x.isSphere == y.isSphere && SameBits(x.box.center, y.box.center) && SameBits(x.box.extents, y.box.extents) &&
           SameBits(x.center, y.center) && BitsDiffer(x.radius, y.radius) == 0;
}

constexpr std::uint32_t kPrefetchAhead = 16;
// How many events ahead delivery fetches pairs, then colliders, then objects.
constexpr std::size_t kPairsAhead = 24;
constexpr std::size_t kCollidersAhead = 14;
constexpr std::size_t kObjectsAhead = 6;

// The exact types whose settings the step compares without a virtual call.
enum ShapeKind : std::uint8_t { kOtherShape, kBoxShape, kSphereShape };

ShapeKind KindOf(const Collider& c) {
    if (typeid(c) == typeid(BoxCollider)) return kBoxShape;
    if (typeid(c) == typeid(SphereCollider)) return kSphereShape;
    return kOtherShape;
}

// What the still-standing test reads: of a sleeping collider only its flag and settings, which
// lie together at the end of the object; of an awake one the whole collider and transform.
void Prefetch(const Collider* c, const Transform* t) {
    const char* flag = reinterpret_cast<const char*>(&c->isTrigger);
    __builtin_prefetch(flag);
    __builtin_prefetch(flag + 28);
    if (!t) return;
    const char* cp = reinterpret_cast<const char*>(c);
    const char* tp = reinterpret_cast<const char*>(t);
    __builtin_prefetch(cp);
    __builtin_prefetch(cp + 64);
    for (std::size_t at = 0; at < sizeof(Transform); at += 64) __builtin_prefetch(tp + at);
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
    Transform::onWatchedPoseStale = &PhysicsWorld::PoseStale;
}

void PhysicsWorld::PoseStale(Transform& t) {
    for (const auto& component : t.gameObject().Components()) {
        const auto* c = CachedCast<const Collider>(component.get());
        if (c && c->world_) c->world_->asleep_[static_cast<std::size_t>(c->slot_)] = 0;
    }
}

PhysicsWorld::~PhysicsWorld() {
    for (Collider* c : colliders_) {
        c->world_ = nullptr;
        c->slot_ = -1;
        c->pairs_.clear();
    }
}

void PhysicsWorld::SetCellSize(float size) {
    cellSizeSetting_ = size;
    gridFor_ = 0;  // picked again at the next step
}

void PhysicsWorld::Add(Collider& c) {
    if (c.world_) return;
    c.world_ = this;
    c.joinOrder_ = ++joinCount_;
    c.slot_ = static_cast<std::int32_t>(colliders_.size());
    colliders_.push_back(&c);
    shapes_.emplace_back();
    transforms_.push_back(&c.transform());
    inputs_.emplace_back();
    triggers_.push_back(0);
    moved_.push_back(0);
    asleep_.push_back(0);
    kinds_.push_back(KindOf(c));
}

void PhysicsWorld::Unlist(Collider& c) {
    const auto slot = static_cast<std::uint32_t>(c.slot_);
    const auto last = static_cast<std::uint32_t>(colliders_.size() - 1);
    grid_.Erase(slot);
    if (slot != last) {
        grid_.Rename(last, slot);
        colliders_[slot] = colliders_[last];
        colliders_[slot]->slot_ = c.slot_;
        shapes_[slot] = shapes_[last];
        transforms_[slot] = transforms_[last];
        inputs_[slot] = inputs_[last];
        triggers_[slot] = triggers_[last];
        moved_[slot] = moved_[last];
        asleep_[slot] = asleep_[last];
        kinds_[slot] = kinds_[last];
    }
    colliders_.pop_back();
    shapes_.pop_back();
    transforms_.pop_back();
    inputs_.pop_back();
    triggers_.pop_back();
    moved_.pop_back();
    asleep_.pop_back();
    kinds_.pop_back();
    c.world_ = nullptr;
    c.slot_ = -1;
}

void PhysicsWorld::Remove(Collider& c) {
    Unlist(c);
    if (c.pairs_.empty()) return;
    // Exit hooks may end more pairs, this collider's too, or remove other colliders: each
    // nested removal has a list of its own, and each exit looks its pair up again.
    if (exitBuffers_.size() <= removalDepth_) exitBuffers_.emplace_back();
    std::vector<TriggerEvent>& exits = exitBuffers_[removalDepth_++];
    exits.clear();
    for (std::uint32_t index : c.pairs_) exits.push_back({TriggerEventKind::Exit, pairs_[index].serial, index});
    std::sort(exits.begin(), exits.end(), BySerial);
    for (const TriggerEvent& e : exits) {
        const TriggerPair& pair = pairs_[e.pair];
        if (!pair.live || pair.serial != e.serial) continue;  // an earlier exit hook already ended it
        const Handle<Collider> a = pair.a, b = pair.b;
        const bool entered = pair.entered;
        pairs_.Erase(e.pair);
        if (entered && !engine_.isQuitting()) DeliverTriggerEvent(TriggerEventKind::Exit, a, b);
    }
    --removalDepth_;
}

void PhysicsWorld::Forget(Collider& c) {
    Unlist(c);
    while (!c.pairs_.empty()) pairs_.Erase(c.pairs_.back());
}

void PhysicsWorld::Step() {
    if (stepping_) {
        Log::Error("PhysicsWorld::Step was called from a trigger hook; ignored");
        return;
    }
    stepping_ = true;
    ++step_;
    Refresh();
    FitGrid();
    PlaceMoved();
    FindOverlaps();
    NumberNewPairs();
    CollectEvents();
    DeliverEvents();
    stepping_ = false;
}

bool PhysicsWorld::SameLocalShape(std::uint32_t slot, const Collider& c) const {
    const LocalShape& kept = inputs_[slot].local();
    switch (kinds_[slot]) {
        case kBoxShape: return static_cast<const BoxCollider&>(c).BoxCollider::HasLocalShape(kept);
        case kSphereShape: return static_cast<const SphereCollider&>(c).SphereCollider::HasLocalShape(kept);
        default: return c.HasLocalShape(kept);
    }
}

// Colliders whose shape differs from the last step's, or whose trigger flag does, and new ones
// move. A collider whose settings and transforms are all as they were is not even computed.
// One that stood still goes to sleep: its transform is watched (its pose is up to date, as the
// version is that of the last recording, which brought it up to date), so while it sleeps the
// version is unchanged and only its own settings can differ.
void PhysicsWorld::Refresh() {
    movedList_.clear();
    const auto n = static_cast<std::uint32_t>(colliders_.size());
    for (std::uint32_t i = 0; i < n; ++i) {
        // Colliders and transforms live wherever their objects were made: fetching a few slots
        // ahead hides most of the wait for memory, which is most of the cost here.
        if (const std::uint32_t k = i + kPrefetchAhead; k < n)
            Prefetch(colliders_[k], asleep_[k] ? nullptr : transforms_[k]);
        const Collider& c = *colliders_[i];
        const std::uint8_t trigger = c.isTrigger ? 1 : 0;
        moved_[i] = 0;
        if (asleep_[i]) {
            if (trigger == triggers_[i] && SameLocalShape(i, c)) continue;
            asleep_[i] = 0;
        }
        const bool placed = grid_.Holds(i);
        if (placed && trigger == triggers_[i] && inputs_[i].Matches(c, *transforms_[i])) {
            asleep_[i] = transforms_[i]->WatchPose() ? 1 : 0;
            continue;
        }
        const ColliderShape shape = c.WorldShape();
        inputs_[i].Record(c);
        if (placed && trigger == triggers_[i] && SameShape(shape, shapes_[i])) continue;
        moved_[i] = 1;
        shapes_[i] = shape;
        triggers_[i] = trigger;
        movedList_.push_back(i);
    }
}

// Picks the cell size when there is none yet or the number of colliders has doubled or halved
// since; the grid is then filled anew, every collider counting as moved.
void PhysicsWorld::FitGrid() {
    const std::size_t n = colliders_.size();
    if (n == 0) return;
    if (gridFor_ != 0 && n <= 2 * gridFor_ && 2 * n >= gridFor_) return;
    float size = cellSizeSetting_;
    if (size <= 0.0f) {
        boxes_.resize(n);
        for (std::size_t i = 0; i < n; ++i) boxes_[i] = shapes_[i].box;
        size = GridBroadPhase::CellSizeFor(boxes_, scratch_);
    }
    grid_.Reset(size);
    gridFor_ = n;
    movedList_.clear();
    for (std::uint32_t i = 0; i < n; ++i) {
        moved_[i] = 1;
        movedList_.push_back(i);
    }
}

void PhysicsWorld::PlaceMoved() {
    for (std::uint32_t i : movedList_) grid_.Place(i, shapes_[i].box);
}

// Tests each moved collider against its neighbours; a pair of two moved ones is tested once,
// from the lower slot.
void PhysicsWorld::FindOverlaps() {
    newPairs_.clear();
    for (std::uint32_t m : movedList_)
        grid_.ForEachNear(m, [&](std::uint32_t other) {
            if (moved_[other] && other < m) return;
            Consider(m, other);
        });
}

void PhysicsWorld::Consider(std::uint32_t i, std::uint32_t j) {
    // The world's own arrays first: most neighbours do not overlap, and their colliders are
    // then never touched.
    if (!triggers_[i] && !triggers_[j]) return;
    if (!ShapesOverlap(shapes_[i], shapes_[j])) return;
    Collider* a = colliders_[i];
    Collider* b = colliders_[j];
    if (&a->gameObject() == &b->gameObject()) return;
    if (b->joinOrder_ < a->joinOrder_) std::swap(a, b);
    std::uint32_t index = pairs_.Find(*a, *b);
    if (index == PairTable::kNone) {
        index = pairs_.Create(*a, *b);
        newPairs_.push_back(index);
    }
    pairs_[index].seenStep = step_;
}

// The pairs found this step get their serials in the order their sides joined the world.
void PhysicsWorld::NumberNewPairs() {
    std::sort(newPairs_.begin(), newPairs_.end(), [this](std::uint32_t x, std::uint32_t y) {
        const TriggerPair& p = pairs_[x];
        const TriggerPair& q = pairs_[y];
        return std::tie(p.sideA->joinOrder_, p.sideB->joinOrder_) < std::tie(q.sideA->joinOrder_, q.sideB->joinOrder_);
    });
    for (std::uint32_t index : newPairs_) pairs_[index].serial = ++pairSerial_;
}

// Every pair gets one event: enter when new, stay while it overlaps (a pair of two colliders
// that stood still still does), exit when a side moved and it was not found again. Pairs not
// seen stay in the table until their exit is delivered, so a collider leaving in the meantime
// still ends them exactly once.
void PhysicsWorld::CollectEvents() {
    events_.clear();
    const std::uint64_t firstNew = pairSerial_ - newPairs_.size() + 1;
    for (std::uint32_t index = 0; index < pairs_.capacity(); ++index) {
        TriggerPair& pair = pairs_[index];
        if (!pair.live) continue;
        TriggerEventKind kind = TriggerEventKind::Stay;
        if (pair.seenStep == step_) {
            if (pair.serial >= firstNew) kind = TriggerEventKind::Enter;
        } else if (moved_[static_cast<std::size_t>(pair.sideA->slot_)] ||
                   moved_[static_cast<std::size_t>(pair.sideB->slot_)]) {
            kind = TriggerEventKind::Exit;
        } else {
            pair.seenStep = step_;
        }
        events_.push_back({kind, pair.serial, index});
    }
    std::sort(events_.begin(), events_.end(), BySerial);
}

// Delivering an event reads its pair, both colliders and both objects, which lie wherever they
// were made: each is fetched a few events ahead, once what leads to it has arrived. Only a pair
// still live under the event's serial is followed, so every collider touched is alive.
void PhysicsWorld::PrefetchFor(std::size_t i) const {
    const std::size_t n = events_.size();
    if (i + kPairsAhead < n) __builtin_prefetch(&pairs_[events_[i + kPairsAhead].pair]);
    const auto live = [&](std::size_t k) -> const TriggerPair* {
        if (k >= n) return nullptr;
        const TriggerPair& p = pairs_[events_[k].pair];
        return p.live && p.serial == events_[k].serial ? &p : nullptr;
    };
    if (const TriggerPair* p = live(i + kCollidersAhead)) {
        __builtin_prefetch(reinterpret_cast<const char*>(p->sideA) + sizeof(Object));
        __builtin_prefetch(reinterpret_cast<const char*>(p->sideB) + sizeof(Object));
    }
    if (const TriggerPair* p = live(i + kObjectsAhead)) {
        for (const Collider* c : {p->sideA, p->sideB}) {
            const char* go = reinterpret_cast<const char*>(&c->gameObject());
            __builtin_prefetch(go + 64);
            __builtin_prefetch(go + 128);
        }
    }
}

void PhysicsWorld::DeliverEvents() {
    for (std::size_t i = 0; i < events_.size(); ++i) {
        PrefetchFor(i);
        const TriggerEvent e = events_[i];
        TriggerPair& pair = pairs_[e.pair];
        if (!pair.live || pair.serial != e.serial) continue;
        const Handle<Collider> a = pair.a, b = pair.b;
        if (e.kind == TriggerEventKind::Exit) {
            const bool entered = pair.entered;
            pairs_.Erase(e.pair);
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
    std::vector<Collider*> found;
    OverlapBox(box, includeTriggers, found);
    return found;
}

void PhysicsWorld::OverlapBox(const Bounds& box, bool includeTriggers, std::vector<Collider*>& found) const {
    Query(ColliderShape::Box(box), includeTriggers, found);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, bool includeTriggers) const {
    std::vector<Collider*> found;
    OverlapSphere(center, radius, includeTriggers, found);
    return found;
}

void PhysicsWorld::OverlapSphere(Vector3 center, float radius, bool includeTriggers,
                                 std::vector<Collider*>& found) const {
    Query(ColliderShape::Sphere(center, radius), includeTriggers, found);
}

// Whether the shape kept at the last step is still the collider's current one. A step keeps,
// for every collider it placed, the shape computed from the inputs it recorded; so the kept
// shape holds while the settings and the pose version are those inputs. A sleeping collider's
// pose cannot have changed (its transform would have woken it), leaving only its settings.
bool PhysicsWorld::KeptShapeHolds(std::uint32_t slot, const Collider& c) const {
    if (!grid_.Holds(slot)) return false;
    if (asleep_[slot]) return SameLocalShape(slot, c);
    return inputs_[slot].Matches(c, *transforms_[slot]);
}

void PhysicsWorld::Query(const ColliderShape& shape, bool includeTriggers, std::vector<Collider*>& found) const {
    found.clear();
    const auto n = static_cast<std::uint32_t>(colliders_.size());
    for (std::uint32_t i = 0; i < n; ++i) {
        Collider* c = colliders_[i];
        if (!includeTriggers && c->isTrigger) continue;
        const bool hit =
            KeptShapeHolds(i, *c) ? ShapesOverlap(shapes_[i], shape) : ShapesOverlap(c->WorldShape(), shape);
        if (hit) found.push_back(c);
    }
    std::sort(found.begin(), found.end(),
              [](const Collider* x, const Collider* y) { return x->joinOrder_ < y->joinOrder_; });
}

}  // namespace engine
