#pragma once
// A scene object: a name, a tag, an active switch, a transform and a list of components.
// It owns its components and (through its transform) its children.

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/CachedCast.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentList.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    ~GameObject() override;

    // The object's transform (always present, always the first component).
    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }
    // The scene the object belongs to.
    Scene* scene() const { return scene_; }

    // The object's tag ("Untagged" by default).
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    // Exact comparison of the tag.
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    // The object's own active switch.
    bool activeSelf() const { return activeSelf_; }
    // Active itself and all its ancestors: the state in which its components run.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Switches the object on or off; components below get OnEnable / OnDisable.
    void SetActive(bool value);

    // Adds a component of type T (OnCreate and OnEnable run at once on an active object).
    template <class T>
    T* AddComponent();
    // Adds an already made component (used by the type registry's factories).
    Component* AddComponent(std::unique_ptr<Component> component, std::uint8_t callbacks, const std::string* typeName);
    // The first component of type T (or derived from it), or nullptr.
    template <class T>
    T* GetComponent() const;
    // All components of type T, in order.
    template <class T>
    std::vector<T*> GetComponents() const;
    // The first T on this object or its descendants (depth first, in child order).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    // Every T on this object and its descendants.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // The first T on this object or its ancestors.
    template <class T>
    T* GetComponentInParent() const;
    // The component list, the transform first.
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_.items(); }
    // The components whose types override a trigger hook, in list order: the only ones a trigger
    // call does anything on. Made again after the list changed; valid until it changes.
    const std::vector<Handle<Component>>& TriggerReceivers() const;

    // True once a destruction of this object has been asked for.
    bool IsDestroyQueued() const { return destroyQueued_; }

private:
    friend class Scene;
    friend class Transform;
    friend class Engine;
    friend class SceneBuilder;
    friend class SceneManager;
    friend class Component;
    GameObject(std::string name, Scene* scene);

    void RefreshActiveInHierarchy();
    void ActivateComponents();
    std::vector<Handle<Component>> ComponentHandles() const;
    // Sets activeInHierarchy down a dormant tree without lifecycle calls.
    void RecomputeDormantActivity();
    void DeactivateComponents();
    void SetSceneRecursive(Scene* scene);

    ComponentList components_;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool dormant_ = false;  // built but not yet woken: no lifecycle calls yet
    bool destroyQueued_ = false;
    mutable std::uint32_t receiversFor_ = 0;  // components_.version() of triggerReceivers_ (0: none)
    mutable std::vector<Handle<Component>> triggerReceivers_;
};

// Registered name of a component type; set by the type registry, else the C++ name.
const std::string* ComponentTypeName(const std::type_info& type);
// Sets the name ComponentTypeName reports for a type.
void SetComponentTypeName(const std::type_info& type, std::string name);

template <class T>
T* GameObject::AddComponent() {
    return static_cast<T*>(
        AddComponent(std::make_unique<T>(), Component::CallbackMaskOf<T>(), ComponentTypeName(typeid(T))));
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = CachedCast<T>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = CachedCast<T>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (std::size_t i = 0; i < transform_->childCount(); ++i)
        if (T* t = transform_->GetChild(i).gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (std::size_t i = 0; i < transform_->childCount(); ++i)
        for (T* t : transform_->GetChild(i).gameObject().GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace engine
