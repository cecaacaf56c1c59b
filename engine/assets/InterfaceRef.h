#pragma once
// A weak reference to a component through an interface it implements.

#include "engine/core/CachedCast.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace engine {

template <class I>
class InterfaceRef {
public:
    InterfaceRef() = default;
    // Refers to `component`, which must implement I (else the reference stays empty).
    explicit InterfaceRef(Component* component) : handle_(CachedCast<I>(component) ? component : nullptr) {}
    // The interface, or nullptr when the component is gone.
    I* Get() const { return CachedCast<I>(handle_.Get()); }
    I* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // The component behind the interface.
    Component* component() const { return handle_.Get(); }

private:
    Handle<Component> handle_;
};

}  // namespace engine
