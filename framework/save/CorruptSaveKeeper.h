#pragma once
// Keeps a save file the store cannot use next to it under a new dated name, so the next write
// does not destroy the player's progress. Earlier copies are never replaced.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "framework/save/AtomicFileWriter.h"

namespace Corvanith::Lite::Utils {

// Where a kept copy went, or why none could be made.
struct KeptCopy {
    std::optional<std::filesystem::path> copy;
    std::string reason;
};

// The name of the n-th copy (from 1) taken at `when`: "<file>.corrupt-YYYYMMDD-HHMMSS" in local
// time, with "-<n>" appended from the second on.
std::filesystem::path CorruptCopyName(const std::filesystem::path& file, std::chrono::system_clock::time_point when,
                                      int n);

// Keeps the file's current content under the first free copy name.
KeptCopy KeepFileAside(const std::filesystem::path& file, std::chrono::system_clock::time_point when,
                       const AtomicFileWriter& writer);

}  // namespace Corvanith::Lite::Utils
