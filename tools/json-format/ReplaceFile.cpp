/*
 * Replaces an existing file by filling a temporary neighbour and renaming it into place. The first
 * failing step supplies the returned message and the steps after it are skipped, except for
 * closing the descriptor and removing the temporary file.
 */
#include "tools/json-format/ReplaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace jsonformat {
namespace {

// Reads errno, so call it straight after the failed call, before another one can overwrite the
// value.
std::string Failure(const char* step) { return std::string(step) + ": " + std::strerror(errno); }

// Writes every byte, going on after short writes and interrupted calls.
bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0 && errno == EINTR) continue;
        // Zero counts as a failure too, since retrying without progress could loop forever.
        if (written <= 0) return false;
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

std::string ReplaceFileContent(const std::filesystem::path& file, std::string_view content) {
    struct stat original {};
    if (::stat(file.c_str(), &original) != 0) return Failure("cannot stat the file");
    // A dot name that does not end in .json, so a file search running meanwhile skips it.
    std::string temporary = (file.parent_path() / ("." + file.filename().string() + ".XXXXXX")).string();
    // mkstemp writes the chosen name over the X's in `temporary`, which the rename and unlink
    // below rely on.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return Failure("cannot create a temporary file");
    std::string error;
    if (!WriteAll(fd, content))
        error = Failure("cannot write the temporary file");
    else if (::fchmod(fd, original.st_mode & 07777) != 0)
        error = Failure("cannot set the temporary file's permissions");
    else if (::fsync(fd) != 0)
        error = Failure("cannot flush the temporary file");
    // Runs after a failed step as well, so the descriptor is not leaked, but an earlier error
    // keeps its message.
    if (::close(fd) != 0 && error.empty()) error = Failure("cannot close the temporary file");
    if (error.empty() && std::rename(temporary.c_str(), file.c_str()) != 0)
        error = Failure("cannot rename the temporary file over the file");
    if (!error.empty()) ::unlink(temporary.c_str());
    return error;
}

}  // namespace jsonformat
