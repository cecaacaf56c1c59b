#pragma once
// Shows or hides the box model in a robotic arm's gripper. Purely visual: the arm's animation
// clips call PickUp and PutDown at the moments the gripper closes and opens; no game component
// calls them. The scene provides `box`, the box model's transform.

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Corvanith::GameName {

class RoboticArmBoxAnimator : public engine::Component {
public:
    // Shows the box in the gripper.
    void PickUp();
    // Hides the box in the gripper.
    void PutDown();

    // The clips call PickUp and PutDown by name at the grip's moments.
    static void Describe(auto& type) {
        type.Field("_box", &RoboticArmBoxAnimator::_box);
        type.Method("PickUp", &RoboticArmBoxAnimator::PickUp);
        type.Method("PutDown", &RoboticArmBoxAnimator::PutDown);
    }

private:
    void ShowBox(bool shown);

    engine::Handle<engine::Transform> _box;
};

}  // namespace Corvanith::GameName
