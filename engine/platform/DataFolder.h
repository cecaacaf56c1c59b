#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

// Looks up an environment variable; nullopt when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

// Reads the real process environment.
std::optional<std::string> ReadEnvironment(const char* name);

// Picks the folder for saves, settings and logs: the --data-dir flag, else STACKWORKS_DATA_DIR,
// else $XDG_DATA_HOME/stackworks (only if absolute), else $HOME/.local/share/stackworks,
// else "stackworks-data" under the working directory. Empty values count as unset.
std::filesystem::path ResolveDataFolder(const std::optional<std::string>& flagValue,
                                        const EnvironmentLookup& getenv = ReadEnvironment);

// Creates the folder with its parents and checks that files can be written in it; returns an
// error naming the folder and the reason, or nullopt when the folder is usable.
std::optional<std::string> EnsureFolder(const std::filesystem::path& folder);

}  // namespace engine
