#pragma once
// Registers the engine's own serialisable types (video player, clips, ...).

namespace engine {
class TypeRegistry;
// Idempotent.
void RegisterEngineTypes(TypeRegistry& registry);
}  // namespace engine
