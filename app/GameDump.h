#pragma once
// The game's members of the `dump` line: money, stat tiers, unlockable states.

#include "app/StateDump.h"

namespace app {

// Adds "money", "stats" (stat id to tier) and "unlockables" (id to state name), read from the
// active scene's managers; absent while the scene has none.
void AddGameDump(StateDump& dump);

}  // namespace app
