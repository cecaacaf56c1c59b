#include "framework/save/SaveFileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Corvanith::Lite::Utils {
namespace {

SaveFileRead Failed(int error) {
    SaveFileRead read;
    read.status = SaveFileRead::Status::Failed;
    read.error = error;
    read.reason = std::strerror(error);
    return read;
}

}  // namespace

SaveFileRead ReadSaveFile(const std::filesystem::path& file, const ReadFaultHook& fault) {
    if (int injected = fault ? fault(file) : 0) return Failed(injected);
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? SaveFileRead{} : Failed(errno);
    SaveFileRead read;
    read.status = SaveFileRead::Status::Read;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0) read.bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            return Failed(error);
        }
        if (n == 0) break;
        read.bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return read;
}

}  // namespace Corvanith::Lite::Utils
