#pragma once
// Where the running program's file lies: the one question about the platform the game asks to
// find the folders it ships with (see ShippedFolder.h).

#include <filesystem>
#include <optional>

namespace engine {

// The running executable's absolute path with links resolved; nullopt where the platform cannot
// tell (the browser, a Linux without /proc). Asked once; the answer is kept.
const std::optional<std::filesystem::path>& ExecutablePath();

}  // namespace engine
