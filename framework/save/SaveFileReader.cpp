#include "framework/save/SaveFileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

namespace Corvanith::Lite::Utils {
namespace {

SaveFileRead Failed(int error) {
    SaveFileRead read;
    read.status = SaveFileRead::Status::Failed;
    read.error = error;
    read.reason = std::strerror(error);
    return read;
}

std::string KindName(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "something other than a file";
}

SaveFileRead Refused(int error, std::string reason) {
    SaveFileRead read = Failed(error);
    read.reason = std::move(reason);
    return read;
}

SaveFileRead TooLarge() {
    return Refused(EFBIG, "larger than the " + std::to_string(MaxSaveFileBytes >> 20) + " MiB a save file may have");
}

// Reads to the end, or fails once more than MaxSaveFileBytes arrived (a file still growing).
SaveFileRead ReadAll(int fd, std::size_t expected) {
    SaveFileRead read;
    read.status = SaveFileRead::Status::Read;
    read.bytes.reserve(expected);
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Failed(errno);
        if (n == 0) return read;
        read.bytes.append(buffer, static_cast<std::size_t>(n));
        if (read.bytes.size() > MaxSaveFileBytes) return TooLarge();
    }
}

// Opened without blocking, so a FIFO with no writer does not hold the start, and without
// following a link, so a planted link cannot make the store read (and later replace) another
// file; checked by fstat on the open descriptor, so the file checked is the file read.
SaveFileRead ReadRegularFile(const std::filesystem::path& file, const ReadFaultHook& fault, int linkFlags) {
    if (int injected = fault ? fault(file) : 0) return Failed(injected);
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | linkFlags);
    if (fd < 0 && errno == ELOOP) return Refused(ELOOP, "it is a symbolic link, which is not followed");
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? SaveFileRead{} : Failed(errno);
    struct stat info {};
    SaveFileRead read;
    if (::fstat(fd, &info) != 0)
        read = Failed(errno);
    else if (!S_ISREG(info.st_mode))
        read = Refused(EINVAL, "it is " + KindName(info.st_mode) + ", not a regular file");
    else if (static_cast<std::uintmax_t>(info.st_size) > MaxSaveFileBytes)
        read = TooLarge();
    else
        read = ReadAll(fd, static_cast<std::size_t>(info.st_size));
    ::close(fd);
    return read;
}

}  // namespace

SaveFileRead ReadSaveFile(const std::filesystem::path& file, const ReadFaultHook& fault) {
    return ReadRegularFile(file, fault, O_NOFOLLOW);
}

SaveFileRead ReadSettingFile(const std::filesystem::path& file) { return ReadRegularFile(file, {}, 0); }

}  // namespace Corvanith::Lite::Utils
