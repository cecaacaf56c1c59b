#pragma once
// The tutorial's member of the `dump` line.

#include "app/StateDump.h"

namespace app {

// Adds "ftue": "steps" (each step in the controller's order: "id", "state" name), "current"
// ("index" and "id" of the step on show; null when none is) and "completed". Absent while the
// active scene has no tutorial controller.
void AddTutorialDump(StateDump& dump);

}  // namespace app
