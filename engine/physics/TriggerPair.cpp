#include "engine/physics/TriggerPair.h"

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

namespace {

void Call(TriggerEventKind kind, Component& c, Collider& other) {
    switch (kind) {
        case TriggerEventKind::Enter: c.OnTriggerEnter(other); break;
        case TriggerEventKind::Stay: c.OnTriggerStay(other); break;
        case TriggerEventKind::Exit: c.OnTriggerExit(other); break;
    }
}

void DeliverToSide(TriggerEventKind kind, const Handle<Collider>& self, const Handle<Collider>& other) {
    const Collider* mine = self.Get();
    if (!mine || !mine->gameObject().activeInHierarchy()) return;
    // Over a snapshot: a hook may add, remove or destroy components.
    const auto& list = mine->gameObject().Components();
    std::vector<Handle<Component>> targets;
    targets.reserve(list.size());
    for (const auto& c : list) targets.emplace_back(c.get());
    for (const Handle<Component>& h : targets) {
        Collider* theirs = other.Get();
        if (!theirs) return;
        Component* c = h.Get();
        if (c && c->isActiveAndEnabled() && c->gameObject().activeInHierarchy()) Call(kind, *c, *theirs);
    }
}

}  // namespace

PairKey PairKey::Of(ObjectId a, ObjectId b) {
    const std::uint64_t x = a.Packed(), y = b.Packed();
    return x < y ? PairKey{x, y} : PairKey{y, x};
}

void DeliverTriggerEvent(TriggerEventKind kind, Handle<Collider> a, Handle<Collider> b) {
    DeliverToSide(kind, a, b);
    DeliverToSide(kind, b, a);
}

}  // namespace engine
