/*
 * Keeps numbered copies of the save file, one per entry in ages_, each with a hash copy beside it
 * when a hash path is set. Refresh feeds the current bytes to copy 1 and lets higher numbers
 * inherit from the copy below them. No index is stored: a copy's modification time tells Due how
 * old it is. Restore goes from copy 1 upward and returns the first one Check accepts, without
 * writing anything back to the save file.
 */
#include "framework/save/SaveBackups.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "framework/save/HexText.h"
#include "framework/save/HmacMd5.h"
#include "framework/save/SaveErrors.h"
#include "framework/save/SaveFileFormat.h"
#include "framework/save/SaveFileReader.h"
#include "framework/save/SaveValueCodec.h"

namespace Corvanith::Lite::Utils {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view HashKey = "hash";

// When the copy was taken: its modification time, which Refresh sets. Nothing for a copy that
// is missing or is not a regular file (a link planted there is replaced, not followed).
std::optional<BackupClock::time_point> TakenAt(const fs::path& copy) {
    struct stat info {};
    if (::lstat(copy.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return BackupClock::time_point(std::chrono::duration_cast<BackupClock::duration>(
        std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::nanoseconds(info.st_mtim.tv_nsec)));
}

// Stamps the copy with the caller's time instead of the moment of writing, so that Due compares
// values from the same clock. The result is ignored; on failure the time left by the write stays.
void MarkTaken(const fs::path& copy, BackupClock::time_point now) {
    const auto since = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
    // timespec wants whole seconds and the rest apart: 1.5 s is 1,500,000,000 ns, split into 1 and
    // 500,000,000.
    const timespec at{static_cast<time_t>(since / 1'000'000'000), static_cast<long>(since % 1'000'000'000)};
    const timespec times[2] = {at, at};
    ::utimensat(AT_FDCWD, copy.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

// The HMAC covers the save file's raw bytes, not its parsed entries, so even a change in
// formatting breaks the match. A hash file that does not parse or has no hash entry counts as a
// mismatch.
bool HashMatches(std::string_view saveBytes, std::string_view hashFileBytes, std::string_view key) {
    const std::optional<SaveEntries> hashEntries = ParseSaveFile(hashFileBytes);
    const std::string* text = hashEntries ? hashEntries->Find(HashKey) : nullptr;
    if (!text) return false;
    const SaveJson json = SaveJson::parse(*text, nullptr, false);
    const std::optional<std::vector<std::uint8_t>> stored = SaveCodec<std::vector<std::uint8_t>>::Decode(json);
    return stored && HexText(*stored, HexCase::Upper) == HexText(HmacMd5(key, saveBytes), HexCase::Upper);
}

}  // namespace

std::vector<std::chrono::seconds> DefaultBackupAges() {
    using namespace std::chrono_literals;
    // The position sets the copy's number and the length sets how many copies are kept.
    return {1min, 10min, 1h, 24h};
}

fs::path BackupName(const fs::path& file, int n) {
    fs::path name = file;
    name += ".backup-" + std::to_string(n);
    return name;
}

SaveBackups::SaveBackups(fs::path saveFile, fs::path hashFile, std::vector<std::chrono::seconds> ages,
                         std::string hmacKey)
    : save_(std::move(saveFile)), hash_(std::move(hashFile)), ages_(std::move(ages)), hmacKey_(std::move(hmacKey)) {}

bool SaveBackups::Due(int n, BackupClock::time_point now) const {
    const std::optional<BackupClock::time_point> taken = TakenAt(BackupName(save_, n));
    // A missing copy is due at once. Copies count from 1 and ages_ from 0, so with the default
    // ages copy 2 is due 10 minutes after it was taken.
    return !taken || now - *taken >= ages_[static_cast<std::size_t>(n - 1)];
}

// Oldest first, so each copy takes its younger neighbour's content before that is refreshed.
// The hash copy is written first: a crash between the two leaves a pair that does not match,
// which Restore passes over, never a save copy beside the hash of another.
std::string SaveBackups::Refresh(BackupClock::time_point now, std::string_view saveBytes, std::string_view hashBytes,
                                 const AtomicFileWriter& writer) const {
    try {
        for (int n = static_cast<int>(ages_.size()); n >= 1; --n) {
            if (!Due(n, now)) continue;
            std::string save(saveBytes), hash(hashBytes);
            if (n > 1) {
                const SaveFileRead younger = ReadSaveFile(BackupName(save_, n - 1));
                // With nothing readable to inherit, copy n stays as it is. On a first run copies 4
                // to 2 are skipped here and only copy 1 is made; the next run gives copy 1's
                // content to copy 2.
                if (younger.status != SaveFileRead::Status::Read) continue;
                save = younger.bytes;
                if (!hash_.empty()) hash = ReadSaveFile(BackupName(hash_, n - 1)).bytes;
            }
            if (!hash_.empty()) writer.Replace(BackupName(hash_, n), hash);
            writer.Replace(BackupName(save_, n), save);
            // Comes after both writes: if either throws, the old save copy keeps its old time and
            // stays due for the next Refresh.
            MarkTaken(BackupName(save_, n), now);
        }
    } catch (const SaveWriteError& e) {
        // A failed write is returned as text rather than thrown, and ends the loop, so the younger
        // copies are not refreshed this time. An empty string means no write failed.
        return e.what();
    }
    return {};
}

// Why copy n cannot be loaded, or nothing with its entries filled in.
std::optional<std::string> SaveBackups::Check(int n, SaveEntries& entries) const {
    const fs::path copy = BackupName(save_, n);
    const SaveFileRead read = ReadSaveFile(copy);
    if (read.status != SaveFileRead::Status::Read)
        return read.status == SaveFileRead::Status::Missing ? "it is missing" : read.reason;
    std::optional<SaveEntries> parsed = ParseSaveFile(read.bytes);
    if (!parsed) return "it could not be parsed";
    // An empty hash path means saves are kept without a hash, and then parsing is the only test.
    if (!hash_.empty()) {
        const SaveFileRead hash = ReadSaveFile(BackupName(hash_, n));
        if (hash.status != SaveFileRead::Status::Read || !HashMatches(read.bytes, hash.bytes, hmacKey_))
            return "it does not match its hash";
    }
    // Filled in only after the tests have passed, so a rejected copy leaves the caller's entries
    // untouched.
    entries = std::move(*parsed);
    return std::nullopt;
}

std::optional<RestoredBackup> SaveBackups::Restore(std::vector<std::string>& skipped) const {
    // Youngest first, so the least progress is lost.
    for (int n = 1; n <= static_cast<int>(ages_.size()); ++n) {
        const fs::path copy = BackupName(save_, n);
        std::error_code unused;
        // Looks at the name itself without following a link. A copy that was never made is passed
        // over silently, while one that exists but fails Check is listed in `skipped` with its
        // reason.
        if (!fs::exists(fs::symlink_status(copy, unused))) continue;  // never taken
        SaveEntries entries;
        if (std::optional<std::string> problem = Check(n, entries)) {
            skipped.push_back("'" + copy.string() + "': " + *problem);
            continue;
        }
        return RestoredBackup{std::move(entries), copy};
    }
    return std::nullopt;
}

}  // namespace Corvanith::Lite::Utils
