#pragma once
// Copies of the last good save at a few ages, each beside a copy of the hash file under the same
// suffix: "<file>.backup-1" is taken from the file just written once the copy there is older
// than the first age, "<file>.backup-2" from the first copy once it is older than the second,
// and so on; so after a long pause the older copies still hold the older progress. When the
// save file cannot be parsed, the youngest copy that parses and matches its hash is loaded.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/save/AtomicFileWriter.h"
#include "framework/save/SaveEntries.h"

namespace Corvanith::Lite::Utils {

using BackupClock = std::chrono::system_clock;

// The ages the copies are kept at, youngest first.
std::vector<std::chrono::seconds> DefaultBackupAges();

// The n-th copy's name (from 1): "<file>.backup-<n>".
std::filesystem::path BackupName(const std::filesystem::path& file, int n);

// A copy that was loaded in place of the save file.
struct RestoredBackup {
    SaveEntries entries;
    std::filesystem::path copy;
};

class SaveBackups {
public:
    // `hashFile` is empty for a store without a hash; `hmacKey` checks the copies' hashes.
    SaveBackups(std::filesystem::path saveFile, std::filesystem::path hashFile, std::vector<std::chrono::seconds> ages,
                std::string hmacKey);

    // After both files were replaced with these bytes: every copy taken longer ago than its
    // age takes the next younger copy's content (the youngest takes the bytes). The empty
    // string, or why a copy could not be taken (the copies there were are then left as they are).
    std::string Refresh(BackupClock::time_point now, std::string_view saveBytes, std::string_view hashBytes,
                        const AtomicFileWriter& writer) const;
    // The youngest copy that parses and matches its hash; the copies that do not are named in
    // `skipped` with the reason.
    std::optional<RestoredBackup> Restore(std::vector<std::string>& skipped) const;

private:
    bool Due(int n, BackupClock::time_point now) const;
    std::optional<std::string> Check(int n, SaveEntries& entries) const;

    std::filesystem::path save_;
    std::filesystem::path hash_;
    std::vector<std::chrono::seconds> ages_;
    std::string hmacKey_;
};

}  // namespace Corvanith::Lite::Utils
