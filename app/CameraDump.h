#pragma once
// The camera's member of the `dump` line.

#include "app/StateDump.h"

namespace app {

// Adds "camera": the main camera's world "position" [x, y, z], the "follow" and "lookAt"
// targets of the virtual camera driving it (object names, or null), and its "fieldOfView" and
// "orthographicSize". Absent while no scene holds a main camera.
void AddCameraDump(StateDump& dump);

}  // namespace app
