/*
 * Writes bytes through POSIX calls, asking the fault hook before a step so that a non-zero answer
 * makes the step fail as if the system had returned that error. Stage fills a temporary file and
 * hands back a StagedFile that owns its name; Commit renames it and ends that ownership, so a
 * staged file dropped earlier cleans up after itself. CreateNew writes straight to the final name
 * and shares WriteAndClose with Stage. Failures surface as SaveWriteError, except in SyncFolder,
 * which returns false.
 */
#include "framework/save/AtomicFileWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "framework/save/SaveErrors.h"

namespace Corvanith::Lite::Utils {
namespace fs = std::filesystem;

std::string_view WriteStepName(WriteStep step) {
    switch (step) {
        case WriteStep::Open: return "open";
        case WriteStep::Write: return "write";
        case WriteStep::Sync: return "flush to disk";
        case WriteStep::Close: return "close";
        case WriteStep::Rename: return "replace";
        case WriteStep::SyncFolder: return "flush the folder of";
    }
    return "write";
}

StagedFile::StagedFile(fs::path target, fs::path temporary)
    : target_(std::move(target)), temporary_(std::move(temporary)) {}

StagedFile::StagedFile(StagedFile&& other) noexcept
    : target_(std::move(other.target_)), temporary_(std::move(other.temporary_)), committed_(other.committed_) {
    // The moved-from object must give up the temporary name, or its destructor would delete the
    // file the new owner still has to commit.
    other.committed_ = true;
}

StagedFile::~StagedFile() {
    if (!committed_) ::unlink(temporary_.c_str());
}

AtomicFileWriter::AtomicFileWriter(bool syncToDisk, WriteFaultHook fault)
    : syncToDisk_(syncToDisk), fault_(std::move(fault)) {}

int AtomicFileWriter::Fault(WriteStep step, const fs::path& file) const { return fault_ ? fault_(step, file) : 0; }

void AtomicFileWriter::Fail(WriteStep step, const fs::path& file, int error) const {
    // The error code arrives by value, so building the message cannot change it the way it could
    // change errno.
    throw SaveWriteError("CORVANITH LITE: Could not " + std::string(WriteStepName(step)) + " save file '" +
                         file.string() + "': " + std::strerror(error));
}

void AtomicFileWriter::WriteAll(int fd, const fs::path& file, std::string_view bytes) const {
    while (!bytes.empty()) {
        if (int injected = Fault(WriteStep::Write, file)) Fail(WriteStep::Write, file, injected);
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        // A signal interrupted the call before any byte was written, so the same bytes are tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) Fail(WriteStep::Write, file, errno);
        // Zero bytes accepted would make this loop spin forever, so it is reported as a full disk.
        if (n == 0) Fail(WriteStep::Write, file, ENOSPC);
        // A write may take only part of the bytes: if 6 of 10 are accepted, the next pass writes
        // the remaining 4.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void AtomicFileWriter::WriteAndClose(int fd, const fs::path& file, std::string_view bytes) const {
    try {
        WriteAll(fd, file, bytes);
        if (syncToDisk_) {
            if (int injected = Fault(WriteStep::Sync, file)) Fail(WriteStep::Sync, file, injected);
            if (::fsync(fd) != 0) Fail(WriteStep::Sync, file, errno);
        }
    } catch (...) {
        ::close(fd);
        throw;
    }
    // Closing stays outside the try block above, whose handler would otherwise close the same
    // descriptor twice. An injected fault stands in for the real close, so the descriptor is
    // released by hand first.
    if (int injected = Fault(WriteStep::Close, file)) {
        ::close(fd);
        Fail(WriteStep::Close, file, injected);
    }
    // Delayed write errors (NFS, some full disks) surface only at close.
    if (::close(fd) != 0) Fail(WriteStep::Close, file, errno);
}

StagedFile AtomicFileWriter::Stage(const fs::path& target, std::string_view bytes) const {
    fs::path temporary = target;
    temporary += ".tmp";
    if (int injected = Fault(WriteStep::Open, temporary)) Fail(WriteStep::Open, temporary, injected);
    // A file left by a crash, or a link planted in its place, is removed (never followed) and
    // the temporary file is made anew: a link cannot make the write land in another file.
    ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) Fail(WriteStep::Open, temporary, errno);
    // Must exist before the write: if WriteAndClose throws, its destructor removes the unfinished
    // temporary file.
    StagedFile staged(target, temporary);
    WriteAndClose(fd, temporary, bytes);
    return staged;
}

bool AtomicFileWriter::CreateNew(const fs::path& file, std::string_view bytes) const {
    if (int injected = Fault(WriteStep::Open, file)) Fail(WriteStep::Open, file, injected);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    // A taken name is an answer, not an error. It is returned before the try block, whose cleanup
    // would delete the existing file.
    if (fd < 0 && errno == EEXIST) return false;
    if (fd < 0) Fail(WriteStep::Open, file, errno);
    try {
        WriteAndClose(fd, file, bytes);
    } catch (...) {
        ::unlink(file.c_str());
        // The half-written file is gone by now, so the name is free for another attempt.
        throw;
    }
    return true;
}

void AtomicFileWriter::Commit(StagedFile& staged) const {
    if (int injected = Fault(WriteStep::Rename, staged.Target())) Fail(WriteStep::Rename, staged.Target(), injected);
    if (::rename(staged.Temporary().c_str(), staged.Target().c_str()) != 0)
        Fail(WriteStep::Rename, staged.Target(), errno);
    // Only after a successful rename; when the rename fails, the destructor still has a temporary
    // file to remove.
    staged.MarkCommitted();
}

bool AtomicFileWriter::SyncFolder(const fs::path& folder) const {
    if (!syncToDisk_) return true;
    // parent_path() of a bare name such as "a.sav" is empty, and an empty path cannot be opened,
    // so the current folder is used.
    const fs::path dir = folder.empty() ? fs::path(".") : folder;
    if (Fault(WriteStep::SyncFolder, dir)) return false;
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

void AtomicFileWriter::Replace(const fs::path& target, std::string_view bytes) const {
    StagedFile staged = Stage(target, bytes);
    Commit(staged);
    // The result is dropped because the new content is already in place under the target's name.
    SyncFolder(target.parent_path());
}

}  // namespace Corvanith::Lite::Utils
