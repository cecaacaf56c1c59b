#pragma once
// Registers the tutorial's controller and steps.

namespace engine {
class TypeRegistry;
}

namespace Corvanith::GameName {
void RegisterTutorialTypes(engine::TypeRegistry& registry);
}  // namespace Corvanith::GameName
