#pragma once
// One game at a time on a data folder: an exclusive lock on a file in the folder, held for as
// long as the DataFolderLock lives. The system drops the lock when its holder dies, however it
// dies, so a crashed or killed game never blocks the next start.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct DataFolderClaim;

class DataFolderLock {
public:
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    // Releases the lock.
    ~DataFolderLock();

private:
    friend DataFolderClaim ClaimDataFolder(const std::filesystem::path& folder);
    explicit DataFolderLock(int fd) : fd_(fd) {}

    int fd_ = -1;
};

// The outcome of a claim: the lock, or the message saying why there is none.
struct DataFolderClaim {
    std::optional<DataFolderLock> lock;
    // True when another live process holds the folder.
    bool busy = false;
    // "already running on data folder '...' (process N)" or why the lock file failed; empty with a lock.
    std::string error;
};

// The name of the lock file inside the data folder.
inline constexpr const char* kDataFolderLockName = "stackworks.lock";

// Takes the folder's lock without waiting and writes this process's id into the lock file.
// The folder must exist.
DataFolderClaim ClaimDataFolder(const std::filesystem::path& folder);

}  // namespace engine
