#pragma once
// Registers the shop and display types.

namespace engine {
class TypeRegistry;
}

namespace Corvanith::GameName {
void RegisterUiTypes(engine::TypeRegistry& registry);
}  // namespace Corvanith::GameName
