#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/log/ILogSink.h"

namespace engine {

class FileLogSink;

// Outcome of FileLogSink::Open: either a sink or the reason the file could not be opened.
struct FileLogSinkOpenResult {
    std::shared_ptr<FileLogSink> sink;
    // Empty on success; otherwise names the file and the reason.
    std::string error;
};

// When a log file is rotated: once it would grow past `maxBytes` it is renamed "<file>.1"
// (an older "<file>.1" becomes "<file>.2", and so on up to `keep`; the oldest goes) and a new
// file is begun.
struct LogRotation {
    std::uintmax_t maxBytes = std::uintmax_t{4} << 20;
    int keep = 3;
};

// Appends each record as one line to a log file, flushing after every line so a crash loses nothing.
class FileLogSink final : public ILogSink {
public:
    // Opens (creating if needed) the file for appending, never through a symbolic link; on
    // failure reports once on stderr and returns the error instead of throwing, so the game can
    // go on without a log file.
    // A regular file is rotated by `rotation`; anything else (a device) is appended to as it is.
    static FileLogSinkOpenResult Open(const std::filesystem::path& path, LogRotation rotation = {});

    ~FileLogSink() override;
    FileLogSink(const FileLogSink&) = delete;
    FileLogSink& operator=(const FileLogSink&) = delete;

    // Appends one line; a failed write is reported once on stderr and later lines are still tried.
    void Write(const LogRecord& record) override;
    // The file this sink appends to.
    const std::filesystem::path& Path() const { return path_; }

private:
    FileLogSink(std::FILE* file, std::filesystem::path path, LogRotation rotation);
    void RotateIfFull(std::size_t adding);
    void ReportOnce(const std::string& what);

    std::FILE* file_;
    std::filesystem::path path_;
    LogRotation rotation_;
    // Bytes in the current file; rotation is off when it is not a regular file.
    std::uintmax_t size_ = 0;
    bool rotates_ = false;
    bool reportedWriteError_ = false;
};

}  // namespace engine
