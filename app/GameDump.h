#pragma once
// The game's members of the `dump` line: money, stat tiers, unlockable states, the player,
// the money piles.

#include "app/StateDump.h"

namespace app {

// Adds "money", "stats" (stat id to tier) and "unlockables" (id to state name), read from the
// active scene's managers; "player" (position [x, y, z], carried count, its type's name and the
// carried stack's count) and "piles" (each money pile's object name and amount). Each member is
// absent while the scene has nothing to fill it.
void AddGameDump(StateDump& dump);

}  // namespace app
