#pragma once
// The settings member of the `dump` line.

#include "app/StateDump.h"

namespace app {

// Adds "settings": musicVolume, effectsVolume (to two decimals), muted, fullscreen and
// frameRateCap (0 for none) as the shared settings hold them.
void AddSettingsDump(StateDump& dump);

}  // namespace app
