#include "engine/platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <utility>

namespace engine {
namespace {

std::string Describe(const std::filesystem::path& folder) { return "data folder '" + folder.string() + "'"; }

// The id the holder wrote into the lock file, or nullopt while it is not (yet) there.
std::optional<long> HolderId(int fd) {
    char text[32] = {};
    const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    if (got <= 0) return std::nullopt;
    long id = 0;
    const auto [end, ec] = std::from_chars(text, text + got, id);
    if (ec != std::errc() || end == text || id <= 0) return std::nullopt;
    return id;
}

// Replaces the lock file's content with this process's id, so a refused start can name it.
void WriteHolderId(int fd) {
    const std::string id = std::to_string(static_cast<long>(::getpid())) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        // The id only makes the message clearer; the lock holds without it.
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, id.data(), id.size(), 0);
    }
}

DataFolderClaim Refused(std::string error, bool busy = false) {
    DataFolderClaim claim;
    claim.busy = busy;
    claim.error = std::move(error);
    return claim;
}

}  // namespace

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

// Closing the only descriptor of the open file drops the lock.
DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

DataFolderClaim ClaimDataFolder(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kDataFolderLockName;
    // No following a link planted in the folder, and no handing the lock to programs this
    // process may start.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) {
        const int error = errno;
        const std::string why = error == ELOOP ? "it is a symbolic link" : std::strerror(error);
        return Refused("cannot lock " + Describe(folder) + ": cannot open '" + file.string() + "': " + why);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return Refused("cannot lock " + Describe(folder) + ": '" + file.string() + "' is not a regular file");
    }
    int locked = 0;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const int error = errno;
        const std::optional<long> holder = error == EWOULDBLOCK ? HolderId(fd) : std::nullopt;
        ::close(fd);
        if (error != EWOULDBLOCK) return Refused("cannot lock " + Describe(folder) + ": " + std::strerror(error));
        std::string message = "already running on " + Describe(folder);
        if (holder) message += " (process " + std::to_string(*holder) + ")";
        return Refused(message, true);
    }
    WriteHolderId(fd);
    DataFolderClaim claim;
    claim.lock.emplace(DataFolderLock(fd));
    return claim;
}

}  // namespace engine
