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
    if (it == bindings_.end())
        throw CompositionError(
            fmt::format("composition error: {} asks for {}, which nobody bound", client, ReadableTypeName(info)));
    return it->second;
}

void Injector::Inject(Component& component) {
    const std::uint64_t key = component.Id().Packed();
    if (states_.count(key)) return;  // done, or in progress higher up the stack (a cycle)
    const TypeInfo* info = TypeRegistry::Global().Find(component.TypeName());
    if (!info || info->injectSteps.empty()) {
        states_[key] = State::Done;
        return;
    }
    states_[key] = State::InProgress;
    const std::string client = ClientName(component);
    void* instance = info->componentInstance(&component);
    for (const auto& step : info->injectSteps) step(instance, *this, client);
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
