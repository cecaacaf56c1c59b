#pragma once
// The dependency-injection container of a scene. Installers bind single shared instances by
// type; then every component's Construct is called with the services its parameters name.
//
// Rules the container keeps (the scene's start-up relies on them):
//   - a service that is itself a component is constructed before any client receives it,
//     except inside a cycle (two services naming each other), where the second is handed over
//     before its own Construct ran;
//   - a base class's Construct runs before its subclass's (the order the type's Describe lists
//     them in: a subclass's Describe calls its base's first);
//   - every component is constructed once; all of a scene's Construct calls are done before its
//     objects are woken (OnCreate, OnEnable, Start).
// A client asking for a type nobody bound is a CompositionError naming both.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/assets/SceneError.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {

class Scene;

// A scene cannot be composed: a missing binding, a duplicate binding.
class CompositionError : public SceneError {
public:
    using SceneError::SceneError;
};

// A readable name of a C++ type for messages.
std::string ReadableTypeName(const std::type_info& type);

class Injector {
public:
    // Binds `instance` (not owned) as the one shared instance of T.
    template <class T>
    void BindInstance(T* instance);
    // Binds `instance` as the one shared instance of T and keeps it alive with the container.
    template <class T>
    void BindInstance(std::shared_ptr<T> instance);
    // True when something is bound to T.
    template <class T>
    bool IsBound() const {
        return bindings_.count(typeid(T)) != 0;
    }
    // The instance bound to T, for `client`; a component service is constructed first.
    template <class T>
    T* Resolve(std::string_view client);
    // The owning pointer bound to T (empty when T was bound without ownership).
    template <class T>
    std::shared_ptr<T> ResolveShared(std::string_view client);

    // Calls the component's Construct steps and fills its injected fields, once.
    void Inject(Component& component);
    // Injects every component of the scene, depth first in hierarchy order.
    void InjectScene(const Scene& scene);
    // True once the component's injection has finished.
    bool IsInjected(const Component& component) const;

private:
    struct Binding {
        void* instance = nullptr;
        Component* component = nullptr;  // set when the service is a component (constructed first)
        std::shared_ptr<void> owner;
        std::string typeName;
    };
    void Add(std::type_index type, Binding binding);
    Binding& Find(std::type_index type, const std::type_info& info, std::string_view client);

    enum class State { InProgress, Done };
    std::unordered_map<std::type_index, Binding> bindings_;
    std::unordered_map<std::uint64_t, State> states_;
    // The component whose steps run now; the client a failed lookup names when none is given.
    const Component* injecting_ = nullptr;
};

template <class T>
void Injector::BindInstance(T* instance) {
    Binding b;
    b.instance = instance;
    if constexpr (std::is_base_of_v<Component, T>) b.component = instance;
    b.typeName = ReadableTypeName(typeid(T));
    Add(typeid(T), std::move(b));
}

template <class T>
void Injector::BindInstance(std::shared_ptr<T> instance) {
    Binding b;
    b.instance = instance.get();
    if constexpr (std::is_base_of_v<Component, T>) b.component = instance.get();
    b.owner = std::move(instance);
    b.typeName = ReadableTypeName(typeid(T));
    Add(typeid(T), std::move(b));
}

template <class T>
T* Injector::Resolve(std::string_view client) {
    Binding& b = Find(typeid(T), typeid(T), client);
    if (b.component) Inject(*b.component);  // a no-op when done or in progress (a cycle)
    return static_cast<T*>(b.instance);
}

template <class T>
std::shared_ptr<T> Injector::ResolveShared(std::string_view client) {
    Binding& b = Find(typeid(T), typeid(T), client);
    if (b.component) Inject(*b.component);
    return std::shared_ptr<T>(b.owner, static_cast<T*>(b.instance));
}

namespace detail {
// How a Construct parameter of type P is filled: T*, T& or std::shared_ptr<T>.
template <class P>
struct InjectArg;
template <class T>
struct InjectArg<T*> {
    static T* Get(Injector& inj, std::string_view client) { return inj.Resolve<T>(client); }
};
template <class T>
struct InjectArg<T&> {
    static T& Get(Injector& inj, std::string_view client) { return *inj.Resolve<T>(client); }
};
template <class T>
struct InjectArg<std::shared_ptr<T>> {
    static std::shared_ptr<T> Get(Injector& inj, std::string_view client) { return inj.ResolveShared<T>(client); }
};
template <class T>
struct InjectArg<const std::shared_ptr<T>&> : InjectArg<std::shared_ptr<T>> {};

template <class P>
decltype(auto) ResolveInjectArg(Injector& inj, std::string_view client) {
    return InjectArg<P>::Get(inj, client);
}
}  // namespace detail

}  // namespace engine
