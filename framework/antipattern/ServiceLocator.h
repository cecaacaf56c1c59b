#pragma once
// A process-wide registry of services by type (kept for the developer console; the game
// itself gets its services through the scene container).

#include <algorithm>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/inject/Injector.h"
#include "engine/log/Log.h"

namespace Corvanith::Lite::AntiPattern {

class ServiceLocator {
public:
    // The process-wide instance, made on first use.
    static ServiceLocator& Instance() {
        static ServiceLocator instance;
        return instance;
    }

    // Registers `service` under T; a second service of T is refused with a warning.
    template <class T>
    void RegisterService(std::shared_ptr<T> service) {
        if (_registeredServices.count(typeid(T))) {
            engine::Log::Warning("Service of type " + engine::ReadableTypeName(typeid(T)) + " already registered!");
            return;
        }
        _registeredServices.emplace(typeid(T), std::move(service));
    }

    // The service registered under T, or false (with a warning) and an empty `service`.
    template <class T>
    bool TryGetService(std::shared_ptr<T>& service) const {
        auto it = _registeredServices.find(typeid(T));
        if (it == _registeredServices.end()) {
            engine::Log::Warning("Service of type " + engine::ReadableTypeName(typeid(T)) + " not found!");
            service.reset();
            return false;
        }
        service = std::static_pointer_cast<T>(it->second);
        return true;
    }

    // Marks an object to survive; kept once.
    void AddToIndestructible(const void* obj) {
        if (std::find(_indestructibleInstances.begin(), _indestructibleInstances.end(), obj) ==
            _indestructibleInstances.end())
            _indestructibleInstances.push_back(obj);
    }
    // Unmarks an object (nothing happens when it is not marked).
    void RemoveFromNonDestroyable(const void* obj) { std::erase(_indestructibleInstances, obj); }
    // The marked objects, in the order they were marked.
    const std::vector<const void*>& IndestructibleInstances() const { return _indestructibleInstances; }
    // Forgets every service (tests).
    void Clear() {
        _registeredServices.clear();
        _indestructibleInstances.clear();
    }

private:
    ServiceLocator() = default;
    std::unordered_map<std::type_index, std::shared_ptr<void>> _registeredServices;
    std::vector<const void*> _indestructibleInstances;
};

}  // namespace Corvanith::Lite::AntiPattern
