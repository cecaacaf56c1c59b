#include "engine/log/FileLogSink.h"

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

void ReportOnStderr(const std::string& text) {
    const std::string line = "[error] " + text + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

FileLogSinkOpenResult FileLogSink::Open(const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (file == nullptr) {
        const int error = errno;
        std::string text = "cannot open log file '" + path.string() + "': " + std::strerror(error);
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
