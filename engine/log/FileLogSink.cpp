/*
 * Formats each record, appends it to a file through a C stream and flushes it. Open does the part
 * that can fail before a sink exists, so a sink starts with an open stream. Write first lets
 * RotateIfFull make room; rotation closes the stream and reopens the same path, so file_ can
 * become null later, and Write then drops its lines. The running count in size_ decides when to
 * rotate.
 */
#include "engine/log/FileLogSink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

void ReportOnStderr(const std::string& text) {
    const std::string line = "[error] " + text + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

// Not through a link (a planted one would make the game append to another file), and without
// waiting for a reader when the name is a FIFO.
std::FILE* OpenForAppending(const std::filesystem::path& path) {
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) return nullptr;
    const int flags = ::fcntl(fd, F_GETFL);
    // Non-blocking mode serves the open alone and is cleared before the descriptor becomes a
    // stream; if that fails, fdopen is not tried.
    std::FILE* file = flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 ? nullptr : ::fdopen(fd, "a");
    if (file == nullptr) {
        // close may overwrite errno, which Open and RotateIfFull read for their messages.
        const int error = errno;
        ::close(fd);
        errno = error;
    }
    return file;
}

// "<path>.<n>", the n-th older file.
std::filesystem::path Numbered(const std::filesystem::path& path, int n) {
    std::filesystem::path numbered = path;
    numbered += "." + std::to_string(n);
    return numbered;
}

}  // namespace

FileLogSinkOpenResult FileLogSink::Open(const std::filesystem::path& path, LogRotation rotation) {
    std::FILE* file = OpenForAppending(path);
    if (file == nullptr) {
        const int error = errno;
        const std::string reason =
            error == ELOOP ? "it is a symbolic link, which is not followed" : std::strerror(error);
        std::string text = "cannot open log file '" + path.string() + "': " + reason;
        ReportOnStderr(text);
        return {nullptr, std::move(text)};
    }
    return {std::shared_ptr<FileLogSink>(new FileLogSink(file, path, rotation)), {}};
}

FileLogSink::FileLogSink(std::FILE* file, std::filesystem::path path, LogRotation rotation)
    : file_(file), path_(std::move(path)), rotation_(rotation) {
    struct stat info {};
    rotates_ = ::fstat(::fileno(file_), &info) == 0 && S_ISREG(info.st_mode) && rotation_.keep > 0;
    // Counts what an earlier run left in the file, so the limit covers it too.
    size_ = rotates_ ? static_cast<std::uintmax_t>(info.st_size) : 0;
}

FileLogSink::~FileLogSink() {
    if (file_) std::fclose(file_);
}

void FileLogSink::ReportOnce(const std::string& what) {
    // One flag serves failed writes and failed reopening, so whichever comes first is the only one
    // reported.
    if (reportedWriteError_) return;
    reportedWriteError_ = true;
    ReportOnStderr(what);
}

// Renames move names only, so a link planted as an old file's name is replaced, not followed.
void FileLogSink::RotateIfFull(std::size_t adding) {
    // An empty file is not rotated, so a line longer than maxBytes is still written. With maxBytes
    // 100 and size_ 90, adding 10 fits and adding 11 rotates.
    if (!rotates_ || size_ == 0 || size_ + adding <= rotation_.maxBytes) return;
    std::fclose(file_);
    // Works from the oldest name down so no file is overwritten before it has moved: with keep 3,
    // ".2" replaces ".3", then ".1" becomes ".2".
    for (int n = rotation_.keep - 1; n >= 1; --n)
        std::rename(Numbered(path_, n).c_str(), Numbered(path_, n + 1).c_str());
    std::rename(path_.c_str(), Numbered(path_, 1).c_str());
    file_ = OpenForAppending(path_);
    // Zero also covers a failed reopening: the next call returns before fclose could receive the
    // null stream.
    size_ = 0;
    if (file_ == nullptr) ReportOnce("cannot open log file '" + path_.string() + "' again: " + std::strerror(errno));
}

void FileLogSink::Write(const LogRecord& record) {
    std::string line = FormatLogLine(record);
    line += '\n';
    RotateIfFull(line.size());
    if (file_ == nullptr) return;
    const bool written = std::fwrite(line.data(), 1, line.size(), file_) == line.size();
    if (!written || std::fflush(file_) != 0)
        ReportOnce("cannot write log file '" + path_.string() + "': " + std::strerror(errno));
    size_ += line.size();
}

}  // namespace engine
