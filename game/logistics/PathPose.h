#pragma once
// A position and rotation on a block's waypoint path.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Corvanith::GameName {

struct PathPose {
    engine::Vector3 position;
    engine::Quaternion rotation = engine::Quaternion::identity();
};

}  // namespace Corvanith::GameName
