#pragma once
// Keeps a save file that could not be read or parsed next to it as "<file>.corrupt" (the newest
// one replaces an older one), so the next write does not destroy the player's progress.

#include <filesystem>
#include <string_view>

#include "framework/save/AtomicFileWriter.h"

namespace Corvanith::Lite::Utils {

// Keeps the file aside and logs an error naming where it went (or why it could not be kept).
// `bytes` is what could be read of it (used when the file system has no hard links).
void KeepCorruptSaveAside(const std::filesystem::path& file, std::string_view bytes, bool bytesRead,
                          const AtomicFileWriter& writer);

}  // namespace Corvanith::Lite::Utils
