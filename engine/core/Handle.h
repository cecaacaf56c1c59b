#pragma once
// Weak handles: the way to keep a reference to a scene object or component across frames.

#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// A weak reference to an Object of type T. It resolves to nullptr once the object
// is destroyed, so "missing or destroyed" is one check: `if (!handle) ...`.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    // Refers to `object` (nullptr gives an empty handle).
    Handle(T* object) : id_(object ? AsObject(object)->Id() : ObjectId{}) {}
    // Converts from a handle to a derived type.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : id_(other.Id()) {}

    // The object, or nullptr when it is gone.
    T* Get() const { return static_cast<T*>(ObjectRegistry::Resolve(id_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    // True while the object lives.
    explicit operator bool() const { return Get() != nullptr; }
    // The id this handle names (stays the same after the object is gone).
    ObjectId Id() const { return id_; }
    // True when the handle was never set (as opposed to set and since destroyed).
    bool IsUnset() const { return id_.IsNone(); }
    void Reset() { id_ = {}; }

    friend bool operator==(const Handle& a, const Handle& b) { return a.id_ == b.id_; }
    friend bool operator==(const Handle& a, std::nullptr_t) { return !a; }

private:
    static const Object* AsObject(const T* p) { return p; }
    ObjectId id_;
};

}  // namespace engine
