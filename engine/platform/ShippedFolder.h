#pragma once
// The folders the game ships with (its assets, the balancing report's plot script) are found
// from the running executable, so an installed or moved game reads its own copies:
//   1. an override (an environment variable, a command-line flag) wins;
//   2. <prefix>/bin/stackworks reads <prefix>/share/stackworks/<name>, the installed layout;
//   3. a program inside the build tree it was built in reads the source tree's folder.
// Anything else is an error naming where the game looked: an installed or moved game never
// falls back on the source tree.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct ShippedFolderQuery {
    std::string name;                                 // "assets": <prefix>/share/stackworks/assets
    std::string override;                             // "" when none is given
    std::optional<std::filesystem::path> executable;  // the running program, when known
    std::filesystem::path buildTree;                  // empty: no build tree to fall back on
    std::filesystem::path sourceFolder;               // the source tree's copy of the folder
};

struct ShippedFolder {
    std::filesystem::path path;  // empty when not found
    std::string error;           // "" when found: else where the game looked
};

// The folder `query` names, by the rules above.
ShippedFolder FindShippedFolder(const ShippedFolderQuery& query);
// The folder for this process: the override from environment variable `variable`, the running
// executable and the build tree this engine was built in.
ShippedFolder FindShippedFolder(std::string name, const char* variable, std::filesystem::path sourceFolder);
// <prefix>/share/stackworks/<name> for the executable <prefix>/bin/<program>.
std::filesystem::path InstalledFolder(const std::filesystem::path& executable, const std::string& name);

}  // namespace engine
