/*
 * Manages an object's components and carries its active state down the transform tree.
 * AddComponent fills in a component's owner, callback mask and type name, then wakes it if the
 * object is active and not dormant. SetActive recomputes the effective state, runs the lifecycle
 * on this object's components and then moves on to the children. Hooks can destroy objects or
 * change the lists, so these walks go over snapshots of handles and check them before each step.
 */
#include "engine/scene/GameObject.h"

#include <map>
#include <typeindex>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
std::map<std::type_index, std::string>& TypeNames() {
    static std::map<std::type_index, std::string> names;
    return names;
}
}  // namespace

const std::string* ComponentTypeName(const std::type_info& type) {
    auto& names = TypeNames();
    auto it = names.find(type);
    if (it == names.end()) it = names.emplace(type, type.name()).first;
    // Map nodes don't move when others are added, so components can keep this pointer. A later
    // SetComponentTypeName assigns into the same string, and they see the new name.
    return &it->second;
}

void SetComponentTypeName(const std::type_info& type, std::string name) { TypeNames()[type] = std::move(name); }

GameObject::GameObject(std::string name, Scene* scene) : scene_(scene) {
    name_ = std::move(name);
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    // Wired by hand because AddComponent refuses a Transform; its callback mask stays 0.
    t->owner_ = this;
    t->typeName_ = ComponentTypeName(typeid(Transform));
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Components before the transform, whose children go last.
    while (components_.size() > 1) components_.pop_back();
    components_.clear();
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component, std::uint8_t callbacks,
                                    const std::string* typeName) {
    // The refused component is destroyed on return, since this function owns it.
    if (dynamic_cast<Transform*>(component.get())) {
        Log::Error("An object has exactly one Transform; the second one is refused", Name());
        return nullptr;
    }
    Component* c = component.get();
    c->owner_ = this;
    c->callbacks_ = callbacks;
    c->typeName_ = typeName;
    components_.push_back(std::move(component));
    if (!dormant_ && activeInHierarchy_) Engine::Current().ActivateComponent(*c);
    return c;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_->parent();
    const bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    // Children depend only on this effective state, so no change here means none below. Switching
    // on an object under an inactive parent ends here.
    if (now == activeInHierarchy_) return;
    // Stored before any hook runs, because hooks and the children's own refresh read it.
    activeInHierarchy_ = now;
    const Handle<GameObject> self(this);
    if (!dormant_) now ? ActivateComponents() : DeactivateComponents();
    // A hook may have destroyed this object; its members must not be touched after that.
    if (!self) return;
    std::vector<Handle<GameObject>> children;
    for (const auto& child : transform_->children_) children.emplace_back(child.get());
    // A child that a hook destroyed or moved to another parent is skipped.
    for (const auto& h : children)
        if (GameObject* child = h.Get(); child && child->transform().parent() == transform_)
            child->RefreshActiveInHierarchy();
}

const std::vector<Handle<Component>>& GameObject::TriggerReceivers() const {
    // Versions are never 0, so the initial receiversFor_ of 0 forces the first build.
    if (receiversFor_ == components_.version()) return triggerReceivers_;
    triggerReceivers_.clear();
    for (const auto& c : components_)
        if (c->callbacks_ & Component::kTriggerHooks) triggerReceivers_.emplace_back(c.get());
    receiversFor_ = components_.version();
    return triggerReceivers_;
}

std::vector<Handle<Component>> GameObject::ComponentHandles() const {
    std::vector<Handle<Component>> handles;
    handles.reserve(components_.size());
    for (const auto& c : components_) handles.emplace_back(c.get());
    return handles;
}

void GameObject::ActivateComponents() {
    Engine& e = Engine::Current();
    const Handle<GameObject> self(this);
    // Over a snapshot: a hook may add or destroy components (added ones activate themselves).
    for (const Handle<Component>& h : ComponentHandles()) {
        // A hook that switches the object off ends the pass, leaving the remaining components
        // unwoken.
        if (!self || !activeInHierarchy_) return;
        if (Component* c = h.Get()) e.ActivateComponent(*c);
    }
}

void GameObject::DeactivateComponents() {
    Engine& e = Engine::Current();
    const Handle<GameObject> self(this);
    for (const Handle<Component>& h : ComponentHandles()) {
        if (!self) return;
        if (Component* c = h.Get()) e.DeactivateComponent(*c);
    }
}

void GameObject::RecomputeDormantActivity() {
    const Transform* parent = transform_->parent();
    // Set before the recursion, as each child reads its parent's value.
    activeInHierarchy_ = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    for (const auto& child : transform_->children_) child->RecomputeDormantActivity();
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    // Each object holds its own scene pointer, so the whole subtree has to be walked.
    for (const auto& child : transform_->children_) child->SetSceneRecursive(scene);
}

}  // namespace engine
