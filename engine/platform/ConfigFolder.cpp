/*
 * Walks the environment sources in order and returns at the first usable one; it only builds a
 * path and creates no folder.
 */
#include "engine/platform/ConfigFolder.h"

namespace engine {
namespace {

std::optional<std::string> NonEmpty(const EnvironmentLookup& getenv, const char* name) {
    std::optional<std::string> value = getenv(name);
    if (value && value->empty()) return std::nullopt;
    return value;
}

}  // namespace

std::filesystem::path ResolveConfigFolder(const EnvironmentLookup& getenv) {
    // Taken as given: no subfolder is appended, and a relative path is accepted.
    if (auto explicitFolder = NonEmpty(getenv, "STACKWORKS_CONFIG_DIR")) return *explicitFolder;
    // Relative XDG_CONFIG_HOME values are invalid and must be ignored.
    if (auto xdg = NonEmpty(getenv, "XDG_CONFIG_HOME"); xdg && std::filesystem::path(*xdg).is_absolute())
        return std::filesystem::path(*xdg) / "stackworks";
    // Also reached when XDG_CONFIG_HOME is relative: "conf" with HOME "/h" gives
    // "/h/.config/stackworks".
    if (auto home = NonEmpty(getenv, "HOME")) return std::filesystem::path(*home) / ".config" / "stackworks";
    return "stackworks-config";
}

}  // namespace engine
