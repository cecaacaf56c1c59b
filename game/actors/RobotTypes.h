#pragma once
// Registers the robot arm, its state machine's users and the arm's box model.

namespace engine {
class TypeRegistry;
}

namespace Corvanith::GameName {
void RegisterRobotTypes(engine::TypeRegistry& registry);
}  // namespace Corvanith::GameName
