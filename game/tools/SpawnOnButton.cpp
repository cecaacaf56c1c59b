/*
 * Draws a point in the unit sphere, stretches it by _range and instantiates the template there.
 * The template is checked first, so a call without one leaves the engine's random sequence where
 * it was.
 */
#include "game/tools/SpawnOnButton.h"

#include "engine/assets/SceneBuilder.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Corvanith::GameName {

engine::GameObject* SpawnOnButton::Spawn() {
    if (!_template) {
        engine::Log::Warning("SpawnOnButton on " + Name() + " has no template to copy");
        return nullptr;
    }
    const engine::Vector3 r = engine::Engine::Current().random().InsideUnitSphere();
    const engine::Vector3 offset{_range.x * r.x, _range.y * r.y, _range.z * r.z};
    return engine::Instantiate(*_template.asset, transform().position() + offset, engine::Quaternion::identity());
}

}  // namespace Corvanith::GameName
