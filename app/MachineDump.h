#pragma once
// The dump's "robots", "drones" and "trucks": every machine of the active scene, bought or not.

#include "app/StateDump.h"

namespace app {

// Adds the machines' sections to the dump.
void AddMachineDump(StateDump& dump);

}  // namespace app
