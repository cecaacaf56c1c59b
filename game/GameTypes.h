#pragma once
// Registers every serialisable type of the game (and of the layers below it).

namespace engine {
class TypeRegistry;
}

namespace Corvanith::GameName {
// Registers engine, framework and game types; idempotent.
void RegisterAllTypes(engine::TypeRegistry& registry);
}  // namespace Corvanith::GameName
