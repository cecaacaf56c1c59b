#pragma once
// A try-out spawner for a level: each Spawn (meant for a button) places a copy of the template
// at a random point of the box `_range` around the object (inside the ellipsoid it spans).

#include "engine/assets/Template.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

namespace Corvanith::GameName {

class SpawnOnButton : public engine::Component {
public:
    // A copy of the template at the object's world position plus `_range` scaled per axis by a
    // point drawn uniformly inside the unit sphere, unrotated; nullptr (logged) without a template.
    engine::GameObject* Spawn();

    static void Describe(auto& type) {
        type.Field("_template", &SpawnOnButton::_template);
        type.Field("_range", &SpawnOnButton::_range);
    }

private:
    engine::TemplateRef _template;
    engine::Vector3 _range{3, 3, 3};
};

}  // namespace Corvanith::GameName
