#pragma once
// A component: a piece of behaviour or data attached to a scene object.
//
// Lifecycle contract (see engine/loop/Engine.h for the frame order):
//   OnCreate    once, the first time the object is active in the hierarchy (after composition
//               when the object comes from a scene file, inside Instantiate for copies);
//   OnEnable    each time the component becomes enabled while its object is active;
//   Start       once, before the component's first update (at the next start pass of a frame);
//   Update / FixedUpdate / LateUpdate   per frame / per physics step / after the updates,
//               only between Start and the next disable;
//   OnDisable   each time it stops being enabled-and-active (also before OnDestroy);
//   OnDestroy   once, when the destruction is carried out, if OnCreate ran.
// Deactivating the object ends the component's sequences; disabling the component does not.
// Override the hooks in the public section: the engine detects at registration which of
// Update, FixedUpdate and LateUpdate a type overrides and only calls those.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Engine;

class Component : public Object {
public:
    ~Component() override;

    // --- Lifecycle hooks (see the contract above) ---
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Trigger contacts, called from the physics step on the components of both objects.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

    // --- Owner ---
    // The scene object this component is attached to.
    GameObject& gameObject() const { return *owner_; }
    // False for a component made on its own, outside any object (tests of plain data).
    bool attached() const { return owner_ != nullptr; }
    // The owner's transform.
    Transform& transform() const;
    // The owner's name.
    const std::string& Name() const override;
    // The registered type name ("Transform", "LoadGameScene", ...).
    const std::string& TypeName() const { return *typeName_; }

    // --- Enabled state ---
    // Whether the component itself is enabled (it may still be inactive through its object).
    bool enabled() const { return enabled_; }
    // Enables or disables the component (calls OnEnable/OnDisable when the object is active).
    void SetEnabled(bool value);
    // Enabled and its object active in the hierarchy: the state in which it gets updates.
    bool isActiveAndEnabled() const { return live_; }

    // --- Lookup on the owner ---
    template <class T>
    T* GetComponent() const;

    // --- Multi-frame sequences ---
    // Runs `co` until its first wait and keeps it going each frame; refused (logged) when the
    // object is inactive.
    CoroutineId StartCoroutine(Co co);
    // Ends one sequence of this component.
    void StopCoroutine(CoroutineId id);
    // Ends every sequence of this component.
    void StopAllCoroutines();

    // --- Delayed calls by name ---
    // Calls `fn` after `delay` seconds of game time, under `name`.
    void Invoke(std::string name, float delay, std::function<void()> fn);
    // Calls `fn` after `delay`, then every `interval` seconds.
    void InvokeRepeating(std::string name, float delay, float interval, std::function<void()> fn);
    // Cancels every pending call of that name on this component.
    void CancelInvoke(std::string_view name);
    // Cancels every pending call of this component.
    void CancelInvoke();
    // True while a call of that name is pending on this component.
    bool IsInvoking(std::string_view name) const;

    // Which per-frame hooks a type overrides (bit set of CallbackMask values); kTriggerHooks: any
    // of the trigger hooks.
    enum CallbackMask : std::uint8_t { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4, kTriggerHooks = 8 };
    template <class T>
    static constexpr std::uint8_t CallbackMaskOf();

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Engine;
    friend class ComponentLists;
    friend class SceneBuilder;

    GameObject* owner_ = nullptr;
    const std::string* typeName_ = nullptr;
    std::uint8_t callbacks_ = 0;
    bool enabled_ = true;   // the component's own switch
    bool live_ = false;     // OnEnable ran and OnDisable has not (enabled and active)
    bool created_ = false;  // OnCreate ran
    bool started_ = false;  // Start ran
    bool queuedForStart_ = false;
    bool destroyQueued_ = false;
    std::int32_t slots_[3] = {-1, -1, -1};  // index in the engine's update / fixed / late lists
};

template <class T>
constexpr std::uint8_t Component::CallbackMaskOf() {
    static_assert(std::is_base_of_v<Component, T>);
    std::uint8_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) mask |= kFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= kLateUpdate;
    using TriggerHook = void (Component::*)(Collider&);
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), TriggerHook> ||
                  !std::is_same_v<decltype(&T::OnTriggerStay), TriggerHook> ||
                  !std::is_same_v<decltype(&T::OnTriggerExit), TriggerHook>)
        mask |= kTriggerHooks;
    return mask;
}

}  // namespace engine
