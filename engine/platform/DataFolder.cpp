#include "engine/platform/DataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace engine {
namespace {

constexpr const char* FolderName = "stackworks";

std::optional<std::string> NonEmpty(const EnvironmentLookup& getenv, const char* name) {
    std::optional<std::string> value = getenv(name);
    if (value && value->empty()) {
        return std::nullopt;
    }
    return value;
}

std::string Describe(const std::filesystem::path& folder) { return "data folder '" + folder.string() + "'"; }

// A new file of our own: whatever stands under the name (a planted link, a leftover) is removed,
// never opened, so the probe cannot write through a link into another file.
bool WriteProbe(const std::filesystem::path& probe) {
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(probe.c_str(), kFlags, 0600);
    if (fd < 0 && errno == EEXIST && ::unlink(probe.c_str()) == 0) fd = ::open(probe.c_str(), kFlags, 0600);
    if (fd < 0) return false;
    const bool written = ::write(fd, "ok", 2) == 2;
    return ::close(fd) == 0 && written;
}

// Writing a real file is the only check that holds for every cause (permissions, read-only
// mounts, full disks, ACLs); access(W_OK) misses several of them.
std::optional<std::string> ProbeWritable(const std::filesystem::path& folder) {
    const std::filesystem::path probe = folder / (".write-test-" + std::to_string(static_cast<long>(::getpid())));
    const bool written = WriteProbe(probe);
    std::error_code ignored;
    std::filesystem::remove(probe, ignored);
    if (!written) {
        return Describe(folder) + " is not writable";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ReadEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(value);
}

std::filesystem::path ResolveDataFolder(const std::optional<std::string>& flagValue, const EnvironmentLookup& getenv) {
    if (flagValue && !flagValue->empty()) {
        return *flagValue;
    }
    if (auto explicitFolder = NonEmpty(getenv, "STACKWORKS_DATA_DIR")) {
        return *explicitFolder;
    }
    // Relative XDG_DATA_HOME values are invalid and must be ignored.
    if (auto xdg = NonEmpty(getenv, "XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute()) {
        return std::filesystem::path(*xdg) / FolderName;
    }
    if (auto home = NonEmpty(getenv, "HOME")) {
        return std::filesystem::path(*home) / ".local" / "share" / FolderName;
    }
    return "stackworks-data";
}

std::optional<std::string> EnsureFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        return "cannot create " + Describe(folder) + ": " + error.message();
    }
    if (!std::filesystem::is_directory(folder, error)) {
        return Describe(folder) + " is not a folder";
    }
    return ProbeWritable(folder);
}

}  // namespace engine
