#pragma once
// Reads a save file whole, telling a missing file apart from one that cannot be read.

#include <filesystem>
#include <string>

namespace Corvanith::Lite::Utils {

struct SaveFileRead {
    enum class Status { Missing, Read, Failed };
    Status status = Status::Missing;
    std::string bytes;
    // The errno of a failed read.
    int error = 0;
};

// The file's bytes; Missing when it does not exist (or a folder on its path does not).
SaveFileRead ReadSaveFile(const std::filesystem::path& file);

}  // namespace Corvanith::Lite::Utils
