/*
 * Reads the /proc/self/exe link on Linux at the first call and keeps the answer for the process, a
 * failed lookup included, so later calls return the same object.
 */
#include "engine/platform/ExecutablePath.h"

#include <system_error>

namespace engine {

namespace {
std::optional<std::filesystem::path> AskTheSystem() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && exe.is_absolute()) return exe;
#endif
    return std::nullopt;
}
}  // namespace

const std::optional<std::filesystem::path>& ExecutablePath() {
    static const std::optional<std::filesystem::path> path = AskTheSystem();
    return path;
}

}  // namespace engine
