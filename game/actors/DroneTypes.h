#pragma once
// Registers the helper drones and their visual parts.

namespace engine {
class TypeRegistry;
}

namespace Corvanith::GameName {
void RegisterDroneTypes(engine::TypeRegistry& registry);
}  // namespace Corvanith::GameName
