#pragma once

#include <filesystem>

#include "engine/platform/DataFolder.h"

namespace engine {

// Picks the folder for the player's settings: STACKWORKS_CONFIG_DIR, else
// $XDG_CONFIG_HOME/stackworks (only if absolute), else $HOME/.config/stackworks, else
// "stackworks-config" under the working directory. Empty values count as unset. Kept apart
// from the data folder so that settings never mix with saves.
std::filesystem::path ResolveConfigFolder(const EnvironmentLookup& getenv = ReadEnvironment);

}  // namespace engine
