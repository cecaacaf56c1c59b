#include "engine/log/FileLogSink.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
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
    std::FILE* file = flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 ? nullptr : ::fdopen(fd, "a");
    if (file == nullptr) {
        const int error = errno;
        ::close(fd);
        errno = error;
    }
    return file;
}

}  // namespace

FileLogSinkOpenResult FileLogSink::Open(const std::filesystem::path& path) {
    std::FILE* file = OpenForAppending(path);
    if (file == nullptr) {
        const int error = errno;
        const std::string reason =
            error == ELOOP ? "it is a symbolic link, which is not followed" : std::strerror(error);
        std::string text = "cannot open log file '" + path.string() + "': " + reason;
        ReportOnStderr(text);
        return {nullptr, std::move(text)};
    }
    return {std::shared_ptr<FileLogSink>(new FileLogSink(file, path)), {}};
}

FileLogSink::FileLogSink(std::FILE* file, std::filesystem::path path) : file_(file), path_(std::move(path)) {}

FileLogSink::~FileLogSink() { std::fclose(file_); }

void FileLogSink::Write(const LogRecord& record) {
    std::string line = FormatLogLine(record);
    line += '\n';
    const bool written = std::fwrite(line.data(), 1, line.size(), file_) == line.size();
    if ((!written || std::fflush(file_) != 0) && !reportedWriteError_) {
        reportedWriteError_ = true;
        ReportOnStderr("cannot write log file '" + path_.string() + "': " + std::strerror(errno));
    }
}

}  // namespace engine
