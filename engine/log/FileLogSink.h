#pragma once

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

// Appends each record as one line to a log file, flushing after every line so a crash loses nothing.
class FileLogSink final : public ILogSink {
public:
    // Opens (creating if needed) the file for appending, never through a symbolic link; on
    // failure reports once on stderr and returns the error instead of throwing, so the game can
    // go on without a log file.
    static FileLogSinkOpenResult Open(const std::filesystem::path& path);

    ~FileLogSink() override;
    FileLogSink(const FileLogSink&) = delete;
    FileLogSink& operator=(const FileLogSink&) = delete;

    // Appends one line; a failed write is reported once on stderr and later lines are still tried.
    void Write(const LogRecord& record) override;
    // The file this sink appends to.
    const std::filesystem::path& Path() const { return path_; }

private:
    FileLogSink(std::FILE* file, std::filesystem::path path);

    std::FILE* file_;
    std::filesystem::path path_;
    bool reportedWriteError_ = false;
};

}  // namespace engine
