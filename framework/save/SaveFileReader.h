#pragma once
// Reads a save file whole, telling a missing file apart from one that cannot be read.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

namespace Corvanith::Lite::Utils {

struct SaveFileRead {
    enum class Status { Missing, Read, Failed };
    Status status = Status::Missing;
    std::string bytes;
    // The errno of a failed read.
    int error = 0;
    // Why a failed read failed, for the log.
    std::string reason;
};

// The largest save or hash file read; a bigger one is not a save this game wrote.
inline constexpr std::size_t MaxSaveFileBytes = std::size_t{16} << 20;

// Test seam: a non-zero errno makes the read of that file fail with that error.
using ReadFaultHook = std::function<int(const std::filesystem::path& file)>;

// The file's bytes; Missing when it does not exist (or a folder on its path does not). Only a
// regular file of at most MaxSaveFileBytes is read, and a symbolic link is not followed:
// anything else (a link, a FIFO, a device, a folder) fails without being read, so it can
// neither block the start nor fill the memory.
SaveFileRead ReadSaveFile(const std::filesystem::path& file, const ReadFaultHook& fault = {});

// The same read for a file the user named in a setting: a link there is the user's own and is
// followed.
SaveFileRead ReadSettingFile(const std::filesystem::path& file);

}  // namespace Corvanith::Lite::Utils
