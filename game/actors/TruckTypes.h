#pragma once
// Registers the trucks and the delivery counter.

namespace engine {
class TypeRegistry;
}

namespace Corvanith::GameName {
void RegisterTruckTypes(engine::TypeRegistry& registry);
}  // namespace Corvanith::GameName
