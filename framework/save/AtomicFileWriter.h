#pragma once
// Replaces files so that a crash or power loss at any moment leaves the old or the new
// content, never a mix: the bytes go to a temporary file in the same folder, are flushed to
// disk, and the temporary file is renamed over the target; then the folder is flushed.

#include <filesystem>
#include <string_view>

#include "framework/save/WriteFaultHook.h"

namespace Corvanith::Lite::Utils {

// A temporary file holding the new content; removed unless committed.
class StagedFile {
public:
    StagedFile(std::filesystem::path target, std::filesystem::path temporary);
    ~StagedFile();
    StagedFile(StagedFile&& other) noexcept;
    StagedFile& operator=(StagedFile&&) = delete;
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    const std::filesystem::path& Target() const { return target_; }
    const std::filesystem::path& Temporary() const { return temporary_; }
    // Marks the temporary file as gone (renamed over the target).
    void MarkCommitted() { committed_ = true; }

private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    bool committed_ = false;
};

class AtomicFileWriter {
public:
    // With `syncToDisk` off the flushes are skipped: crash-safe still, not power-loss-safe.
    AtomicFileWriter(bool syncToDisk, WriteFaultHook fault);

    // Writes the bytes to a new "<target>.tmp" (whatever had that name is removed first, a link
    // is not followed) and flushes them; throws SaveWriteError.
    StagedFile Stage(const std::filesystem::path& target, std::string_view bytes) const;
    // Renames the staged file over its target; throws SaveWriteError.
    void Commit(StagedFile& staged) const;
    // Flushes the folder so the renames survive a power loss; false when that failed.
    bool SyncFolder(const std::filesystem::path& folder) const;
    // Writes the bytes to a new file (never an existing one, never through a link) and flushes
    // it; false when the name is taken. Throws SaveWriteError.
    bool CreateNew(const std::filesystem::path& file, std::string_view bytes) const;
    // Stage, commit and folder flush in one.
    void Replace(const std::filesystem::path& target, std::string_view bytes) const;

private:
    int Fault(WriteStep step, const std::filesystem::path& file) const;
    [[noreturn]] void Fail(WriteStep step, const std::filesystem::path& file, int error) const;
    void WriteAll(int fd, const std::filesystem::path& file, std::string_view bytes) const;
    void WriteAndClose(int fd, const std::filesystem::path& file, std::string_view bytes) const;

    bool syncToDisk_;
    WriteFaultHook fault_;
};

}  // namespace Corvanith::Lite::Utils
