/*
 * Keeps one binding per type and runs each component's registered inject steps, recording progress
 * under the component's packed id. A step that resolves a service bound as a component re-enters
 * Inject for that service first, so construction follows the dependencies depth first. A lookup
 * that finds no binding throws, so bindings have to be added before the injection that needs them.
 */
#include "engine/inject/Injector.h"

#include <cxxabi.h>

#include <cstdlib>
#include <fmt/format.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates its result with malloc, so it is released with free once copied; on
    // failure the pointer is null and free ignores it.
    std::free(demangled);
    return name;
}

namespace {
std::string ClientName(const Component& c) { return fmt::format("{} on \"{}\"", c.TypeName(), c.Name()); }
}  // namespace

void Injector::Add(std::type_index type, Binding binding) {
    if (bindings_.count(type))
        throw CompositionError(fmt::format("composition error: {} is bound twice", binding.typeName));
    bindings_.emplace(type, std::move(binding));
}

Injector::Binding& Injector::Find(std::type_index type, const std::type_info& info, std::string_view client) {
    auto it = bindings_.find(type);
    if (it == bindings_.end()) {
        // Inject names its client only here: the name is wanted for this message alone.
        const std::string named = client.empty() && injecting_ ? ClientName(*injecting_) : std::string(client);
        throw CompositionError(
            fmt::format("composition error: {} asks for {}, which nobody bound", named, ReadableTypeName(info)));
    }
    return it->second;
}

void Injector::Inject(Component& component) {
    const std::uint64_t key = component.Id().Packed();
    if (states_.count(key)) return;  // done, or in progress higher up the stack (a cycle)
    const TypeInfo* info = TypeRegistry::Global().Find(component.TypeName());
    // A type that is unregistered or has no steps still counts as Done, so IsInjected reports true
    // for it.
    if (!info || info->injectSteps.empty()) {
        states_[key] = State::Done;
        return;
    }
    // Recorded before any step runs: if A asks for B and B asks for A, the second Inject(A)
    // returns at once and B receives A's pointer instead of recursing forever.
    states_[key] = State::InProgress;
    const Component* outer = injecting_;
    injecting_ = &component;
    void* instance = info->componentInstance(&component);
    try {
        for (const auto& step : info->injectSteps) {
            // A step resolving a component service injects that one first, which sets its own.
            injecting_ = &component;
            step(instance, *this, {});
        }
    } catch (...) {
        injecting_ = outer;
        throw;
    }
    injecting_ = outer;
    states_[key] = State::Done;
}

void Injector::InjectScene(const Scene& scene) {
    for (GameObject* go : scene.AllObjects())
        for (const auto& c : go->Components()) Inject(*c);
}

bool Injector::IsInjected(const Component& component) const {
    auto it = states_.find(component.Id().Packed());
    return it != states_.end() && it->second == State::Done;
}

}  // namespace engine
