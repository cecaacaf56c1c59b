#pragma once
// Registers the framework's serialisable types.

namespace engine {
class TypeRegistry;
}

namespace Corvanith::Lite {
// Idempotent.
void RegisterFrameworkTypes(engine::TypeRegistry& registry);
}  // namespace Corvanith::Lite
