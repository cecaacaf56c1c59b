#pragma once
// Keeps a second name for a file while it is being replaced. rename() over a file whose last
// name goes away frees its blocks inside the call, which makes the call about ten times slower
// on ext4; with the extra name that work moves to the destructor, after the renames.

#include <filesystem>

namespace Corvanith::Lite::Utils {

class OldFileHold {
public:
    // Links "<file>.prev" to the file (nothing when there is no file or no hard links).
    explicit OldFileHold(const std::filesystem::path& file);
    // Removes the extra name; the old content is freed here.
    ~OldFileHold();
    OldFileHold(const OldFileHold&) = delete;
    OldFileHold& operator=(const OldFileHold&) = delete;

private:
    std::filesystem::path hold_;
    bool held_ = false;
};

}  // namespace Corvanith::Lite::Utils
