// The lifecycle calls the engine makes on components: create, enable, disable, destroy.
#include <algorithm>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {

// The flag is set before the hook, so OnCreate runs once even if it leads back here.
void Engine::CreateComponent(Component& c) {
    if (c.created_) return;
    c.created_ = true;
    c.OnCreate();
}

// A component that has already started rejoins the call lists at once, at their end; a new one
// waits for the next start pass. Setting live_ first makes a nested enabling inside OnEnable do
// nothing.
void Engine::EnableComponent(Component& c) {
    if (c.live_) return;
    c.live_ = true;
    const Handle<Component> handle(&c);
    c.OnEnable();
    // OnEnable may destroy or disable the component. The handle is tested first because c must not
    // be read once it is gone.
    if (!handle || !c.live_) return;
    if (c.started_) {
        lists_.Join(c);
    } else if (!c.queuedForStart_) {
        // Disabling leaves the queue entry in place, so this flag keeps a disable and re-enable
        // before the start pass from adding a second one.
        c.queuedForStart_ = true;
        startQueue_.push_back(handle);
    }
}

void Engine::DisableComponent(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    // Comes before the hook, since OnDisable may destroy the component; a pass in progress also
    // skips it from here on.
    lists_.Leave(c);
    c.OnDisable();
}

void Engine::ActivateComponent(Component& c) {
    const Handle<Component> handle(&c);
    CreateComponent(c);
    // OnCreate may destroy the component, switch it off or deactivate its object, so all three are
    // checked after it.
    if (handle && c.enabled_ && c.owner_->activeInHierarchy_) EnableComponent(c);
}

void Engine::DeactivateComponent(Component& c) {
    const OwnerKey key = c.Id().Packed();  // OnDisable may destroy the component
    DisableComponent(c);
    // Sequences stop here but not in DisableComponent; delayed calls last until ForgetComponent.
    coroutines_.StopAll(key);
}

// Drops the raw list pointers and the work keyed to this owner before the component is freed.
// Leaving the lists again does nothing, as its slots are already -1.
void Engine::ForgetComponent(Component& c) {
    lists_.Leave(c);
    coroutines_.StopAll(c.Id().Packed());
    delayedCalls_.CancelAll(c.Id().Packed());
}

void Engine::Destroy(Object* object, float delay) {
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        go->destroyQueued_ = true;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("A Transform cannot be destroyed; destroy its object instead", c->Name());
            return;
        }
        c->destroyQueued_ = true;
    }
    // Kept by id, so an entry whose object is already gone, or was queued twice, resolves to
    // nothing later. A negative delay counts as 0; at time 10, a delay of 0.5 is due at 10.5.
    destroyQueue_.push_back({object->Id(), time_.exactTime + (delay > 0 ? delay : 0.0)});
}

void Engine::DestroyImmediate(Object* object) {
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyGameObjectNow(*go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("A Transform cannot be destroyed; destroy its object instead", c->Name());
            return;
        }
        DestroyComponentNow(*c);
    }
}

// Works in stages over the whole subtree: deactivate, then OnDestroy and forgetting, then release
// of the root. This method frees no object until the OnDestroy calls are over. Handles are
// resolved again at each stage because a hook may destroy objects itself.
void Engine::DestroyGameObjectNow(GameObject& root) {
    // Collect the subtree first: callbacks may change the hierarchy while they run.
    std::vector<Handle<GameObject>> subtree;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        subtree.push_back(go);
        // Pushed last to first so they pop in child order: a root with children A and B is
        // collected as root, A, B.
        for (std::size_t i = go->transform().childCount(); i-- > 0;)
            stack.push_back(&go->transform().GetChild(i).gameObject());
    }
    for (const auto& h : subtree)
        if (GameObject* go = h.Get(); go && !go->dormant_ && go->activeInHierarchy_) {
            // Cleared before the hooks, so ActivateComponent will not enable a component on this
            // object meanwhile.
            go->activeInHierarchy_ = false;
            go->DeactivateComponents();
        }
    for (const auto& h : subtree) {
        GameObject* go = h.Get();
        if (!go) continue;
        for (std::size_t i = 0; i < go->components_.size(); ++i) {
            Component& c = *go->components_[i];
            // OnDestroy pairs with OnCreate: components never created, or on a dormant object, are
            // forgotten without it.
            if (c.created_ && !go->dormant_) c.OnDestroy();
            ForgetComponent(c);
        }
    }
    if (GameObject* go = subtree.front().Get()) go->transform().Detach().reset();
}

// Either hook may destroy the component, so the handle is tested after each one before c is used
// again.
void Engine::DestroyComponentNow(Component& c) {
    const Handle<Component> handle(&c);
    DisableComponent(c);
    if (!handle) return;
    if (c.created_) c.OnDestroy();
    if (!handle) return;
    ForgetComponent(c);
    auto& list = c.owner_->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == &c) {
            list.erase(it);
            return;
        }
}

void Engine::RunEndOfFrame() {
    RunPhase(FramePhase::EndOfFrame);
    // Take the due entries out first (one pass, order kept), then carry them out; destructions
    // that OnDestroy callbacks queue for now are picked up by the next round.
    for (;;) {
        // The tolerance lets an entry due at 10.5 go even when the summed clock falls a rounding
        // error short.
        const double now = time_.exactTime + kClockTolerance;
        // Most frames nothing is due: a plain look first spares the partition and its buffer.
        if (std::none_of(destroyQueue_.begin(), destroyQueue_.end(),
                         [now](const PendingDestroy& p) { return p.due <= now; }))
            break;
        auto notDue = std::stable_partition(destroyQueue_.begin(), destroyQueue_.end(),
                                            [now](const PendingDestroy& p) { return p.due <= now; });
        if (notDue == destroyQueue_.begin()) break;
        // Copied out because the hooks may append to destroyQueue_ while these entries are carried
        // out.
        std::vector<PendingDestroy> due(destroyQueue_.begin(), notDue);
        destroyQueue_.erase(destroyQueue_.begin(), notDue);
        for (const PendingDestroy& p : due)
            if (Object* o = ObjectRegistry::Resolve(p.id)) DestroyImmediate(o);
    }
    // The frame's component passes are over, so entries can move, and this frame's destructions
    // have already left their holes.
    lists_.Compact();
    scenes_->ReleaseUnloaded();
}

void Destroy(Object* object, float delay) { Engine::Current().Destroy(object, delay); }
void DestroyImmediate(Object* object) { Engine::Current().DestroyImmediate(object); }

}  // namespace engine
