/*
 * Finds a shipped folder by trying the candidates in order and returning at the first that fits.
 * One overload collects the environment variable, executable path and build tree into a query; the
 * other decides from that query and the file system alone. A failure comes back as text in the
 * result, with an empty path.
 */
#include "engine/platform/ShippedFolder.h"

#include <cstdlib>
#include <system_error>

#include <fmt/format.h>

#include "engine/platform/ExecutablePath.h"

// The build folder, set by engine/CMakeLists.txt for this file only; a build that does not set
// it has no build tree to fall back on.
#ifndef STACKWORKS_BUILD_TREE
#define STACKWORKS_BUILD_TREE ""
#endif

namespace engine {

namespace {
bool IsFolder(const std::filesystem::path& path) {
    // With an error code, a missing or unreadable path gives false instead of an exception.
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

// True when `file` lies below `folder`, both taken with their links resolved.
bool Below(const std::filesystem::path& file, const std::filesystem::path& folder) {
    std::error_code ec;
    const std::filesystem::path real = std::filesystem::weakly_canonical(folder, ec);
    if (ec) return false;
    // For folder /b, the file /b/bin/game gives bin/game and counts as below; /c/game gives
    // ../c/game, whose first part rules it out.
    const std::filesystem::path rel = std::filesystem::weakly_canonical(file, ec).lexically_relative(real);
    return !ec && !rel.empty() && *rel.begin() != ".." && rel != ".";
}

std::string Quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }
}  // namespace

std::filesystem::path InstalledFolder(const std::filesystem::path& executable, const std::string& name) {
    // /opt/g/bin/stackworks loses its last two parts, leaving /opt/g as the prefix.
    return executable.parent_path().parent_path() / "share" / "stackworks" / name;
}

ShippedFolder FindShippedFolder(const ShippedFolderQuery& query) {
    // Taken as given: whether the folder exists is not checked.
    if (!query.override.empty()) return {query.override, ""};
    if (!query.executable)
        return {{}, fmt::format("no {} folder: where the running program lies is unknown", query.name)};
    const std::filesystem::path installed = InstalledFolder(*query.executable, query.name);
    if (IsFolder(installed)) return {installed, ""};
    std::string looked = Quoted(installed);
    if (!query.buildTree.empty() && Below(*query.executable, query.buildTree)) {
        if (IsFolder(query.sourceFolder)) return {query.sourceFolder, ""};
        looked += " and, as it runs from its build tree, in " + Quoted(query.sourceFolder);
    }
    return {{}, fmt::format("no {} folder for {}: looked in {}", query.name, Quoted(*query.executable), looked)};
}

ShippedFolder FindShippedFolder(std::string name, const char* variable, std::filesystem::path sourceFolder) {
    // An unset variable becomes "", so unset and set-but-empty both mean no override.
    const char* value = std::getenv(variable);
    return FindShippedFolder(ShippedFolderQuery{std::move(name), value ? value : "", ExecutablePath(),
                                                STACKWORKS_BUILD_TREE, std::move(sourceFolder)});
}

}  // namespace engine
