#include "engine/physics/ShapeInputs.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"

namespace engine {

bool ShapeInputs::Matches(const Collider& c, const Transform& own) const {
    return version_ != 0 && &own == transform_ && own.poseVersion() == version_ && c.HasLocalShape(local_);
}

// The version moves only when an up-to-date pose goes stale, so the pose is brought up to date
// before its version is taken: a later change is then sure to move it.
void ShapeInputs::Record(const Collider& c) {
    local_ = c.localShape();
    transform_ = &c.transform();
    (void)transform_->position();
    version_ = transform_->poseVersion();
}

}  // namespace engine
