#include "framework/save/CorruptSaveKeeper.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "framework/save/SaveErrors.h"
#include "framework/save/SaveFileReader.h"

namespace Corvanith::Lite::Utils {
namespace fs = std::filesystem;
namespace {

// Copies taken within one second; beyond that something is wrong and no more are made.
constexpr int MaxCopiesPerSecond = 100;

}  // namespace

fs::path CorruptCopyName(const fs::path& file, std::chrono::system_clock::time_point when, int n) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    fs::path name = file;
    name += std::string(".corrupt-") + stamp;
    if (n > 1) name += "-" + std::to_string(n);
    return name;
}

// A hard link keeps the bytes without a moment in which the save file is missing, and fails
// when the name is taken; without hard links the bytes are copied into a new file.
KeptCopy KeepFileAside(const fs::path& file, std::chrono::system_clock::time_point when,
                       const AtomicFileWriter& writer) {
    bool linkable = true;
    std::optional<SaveFileRead> read;
    for (int n = 1; n <= MaxCopiesPerSecond; ++n) {
        const fs::path copy = CorruptCopyName(file, when, n);
        if (linkable) {
            if (::linkat(AT_FDCWD, file.c_str(), AT_FDCWD, copy.c_str(), 0) == 0) {
                writer.SyncFolder(file.parent_path());
                return {copy, {}};
            }
            if (errno == EEXIST) continue;
            linkable = false;
        }
        if (!read) read = ReadSaveFile(file);
        if (read->status != SaveFileRead::Status::Read)
            return {std::nullopt, read->status == SaveFileRead::Status::Missing ? "it is gone" : read->reason};
        try {
            if (writer.CreateNew(copy, read->bytes)) return {copy, {}};
        } catch (const SaveWriteError& e) {
            return {std::nullopt, e.what()};
        }
    }
    return {std::nullopt, "every copy name of this second is taken"};
}

}  // namespace Corvanith::Lite::Utils
