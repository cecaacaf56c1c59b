#include "engine/physics/TriggerPair.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

namespace {

constexpr std::size_t kSnapshotOnStack = 4;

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
    // Only the components whose types override a trigger hook: the others' hooks do nothing.
    // Over a snapshot: a hook may add, remove or destroy components. Objects rarely have more
    // of them than fit on the stack, so a call allocates nothing.
    const std::vector<Handle<Component>>& list = mine->gameObject().TriggerReceivers();
    if (list.empty()) return;
    std::array<Handle<Component>, kSnapshotOnStack> onStack;
    std::vector<Handle<Component>> onHeap;
    std::span<Handle<Component>> targets{onStack.data(), list.size()};
    if (list.size() > onStack.size()) {
        onHeap.resize(list.size());
        targets = onHeap;
    }
    std::copy(list.begin(), list.end(), targets.begin());
    for (const Handle<Component>& h : targets) {
        Collider* theirs = other.Get();
        if (!theirs) return;
        Component* c = h.Get();
        if (c && c->isActiveAndEnabled() && c->gameObject().activeInHierarchy()) Call(kind, *c, *theirs);
    }
}

}  // namespace

void DeliverTriggerEvent(TriggerEventKind kind, Handle<Collider> a, Handle<Collider> b) {
    DeliverToSide(kind, a, b);
    DeliverToSide(kind, b, a);
}

}  // namespace engine
