/*
 * Holds a store's content in memory and brings it to disk as JSON, with an optional hash file that
 * is itself a small store of this class. Construction loads the file; one that does not parse
 * gives way to a backup or an empty store. Changes go through SaveData, which asks the cooldown,
 * keeps a broken file aside if that is pending, stamps, writes both files and refreshes the
 * backups. What loading and decoding found decides whether a later write may replace the file.
 */
#include "framework/save/SaveSystemJson.h"

#include <charconv>
#include <limits>
#include <optional>
#include <stdexcept>

#include "engine/log/Log.h"
#include "framework/save/CorruptSaveKeeper.h"
#include "framework/save/HexText.h"
#include "framework/save/HmacMd5.h"
#include "framework/save/OldFileHold.h"
#include "framework/save/SaveFileFormat.h"
#include "framework/save/SaveFileReader.h"
#include "framework/save/SaveTimestamp.h"

namespace Corvanith::Lite::Utils {
namespace {

constexpr std::string_view HashKey = "hash";
constexpr std::string_view EmptyKeyMessage = "Key must have a value";

void Refuse(const SavedToFileCallback& callback) {
    if (callback) callback(false);
}

// The counter's next value; nullopt when the stored text is not a decimal integer below the maximum.
std::optional<long long> NextVersion(std::string_view text) {
    long long value = 0;
    // Parsing stops at the first character that does not fit, so "12a" leaves end short of the
    // text and is refused, while "41" gives 42. The maximum is refused because adding 1 would
    // overflow.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value == std::numeric_limits<long long>::max())
        return std::nullopt;
    return value + 1;
}

}  // namespace

SaveSystemJson::SaveSystemJson(std::string fileName, bool saveCooldown, float saveCooldownFrequency, bool useHash,
                               SaveDataValidCallback saveDataValid, SaveEnvironment environment)
    : _fileName(std::move(fileName)),
      _saveCooldown(saveCooldown),
      _saveCooldownFrequency(saveCooldownFrequency),
      _useHash(useHash),
      env_(std::move(environment)),
      writer_(env_.syncToDisk, env_.writeFault),
      path_(env_.folder / _fileName),
      backups_(path_, _useHash ? HashFilePath() : std::filesystem::path(), env_.backupAges, env_.hmacKey) {
    Load(saveDataValid);
}

SaveSystemJson::SaveSystemJson(std::string fileName, bool saveCooldown, float saveCooldownFrequency,
                               SaveEnvironment environment)
    : SaveSystemJson(std::move(fileName), saveCooldown, saveCooldownFrequency, true, nullptr, std::move(environment)) {}

SaveSystemJson::SaveSystemJson(std::string fileName, bool useHash, SaveDataValidCallback saveDataValid,
                               SaveEnvironment environment)
    : SaveSystemJson(std::move(fileName), false, 1.0f, useHash, std::move(saveDataValid), std::move(environment)) {}

SaveSystemJson::~SaveSystemJson() = default;

std::filesystem::path SaveSystemJson::HashFilePath() const { return env_.folder / (_fileName + "_hash"); }

void SaveSystemJson::Load(const SaveDataValidCallback& saveDataValid) {
    SaveFileRead read = ReadSaveFile(path_, env_.readFault);
    if (read.status == SaveFileRead::Status::Missing) {
        isEmptySave_ = true;
        try {
            // An empty file parses as an empty store, so the next start finds a readable save even
            // if nothing is written until then.
            writer_.Replace(path_, "");
        } catch (const SaveWriteError& e) {
            engine::Log::Error(std::string(e.what()) + "; progress is kept in memory until a write succeeds");
        }
        return;
    }
    const bool readable = read.status == SaveFileRead::Status::Read;
    if (_useHash) {
        const bool valid = readable && CheckFile(read.bytes);
        // The result is logged and handed to the callback but does not decide what is loaded: a
        // file that parses is used even when its hash differs.
        engine::Log::Info(std::string("CORVANITH LITE: Save data valid: ") + (valid ? "True" : "False"));
        if (saveDataValid) saveDataValid(valid);
    }
    if (!readable) {
        RefuseWritesOver(read.reason);
        return;
    }
    if (std::optional<SaveEntries> entries = ParseSaveFile(read.bytes)) {
        SavedData = std::move(*entries);
        return;
    }
    RestoreOrStartEmpty();
}

// The broken file is kept aside in either case; the copies that fail their check are named.
void SaveSystemJson::RestoreOrStartEmpty() {
    std::vector<std::string> skipped;
    std::optional<RestoredBackup> restored = backups_.Restore(skipped);
    for (const std::string& copy : skipped)
        engine::Log::Warning("CORVANITH LITE: The backup " + copy + "; it is passed over");
    if (!restored) {
        KeepAside("could not be parsed", "the store starts empty");
        return;
    }
    SavedData = std::move(restored->entries);
    restoredFrom_ = restored->copy;
    clearedSinceLoad_ = true;  // no text in the store is the broken file's
    // Looked up in the restored entries, so the log can tell the age of the progress that was
    // loaded.
    const std::string* stamp = SavedData.Find(timeStampSaveKey);
    KeepAside("could not be parsed", "the backup '" + restoredFrom_.string() + "'" +
                                         (stamp ? " of " + *stamp : std::string()) + " was loaded in its place");
}

// Logs where the file went, or why it could not be kept (the file is then still to be kept).
bool SaveSystemJson::KeepAside(const std::string& why, const std::string& then) {
    const KeptCopy kept = KeepFileAside(path_, env_.now(), writer_);
    const std::string what = "CORVANITH LITE: The save file '" + path_.string() + "' " + why + "; ";
    // A failed copy leaves the flag set, so KeepAsideBeforeWrite tries again ahead of the next
    // write.
    keepAsidePending_ = !kept.copy;
    if (!kept.copy) {
        engine::Log::Error(what + "it could not be kept aside (" + kept.reason + "), " + then +
                           " and nothing is written over it until it can be kept");
        return false;
    }
    keptSinceLoad_ = true;
    engine::Log::Error(what + "it was kept as '" + kept.copy->string() + "' and " + then);
    return true;
}

void SaveSystemJson::OnUndecodable(std::string_view key, const std::string& text, const std::string& typeName) const {
    // The order matters: a key changed since loading is turned away before it can enter
    // undecodable_, and emplace reports a known key as not new, so repeated reads log once.
    if (!UnchangedSinceLoad(key) || !undecodable_.emplace(key).second) return;
    constexpr std::size_t Shown = 80;
    const std::string shown = text.size() > Shown ? text.substr(0, Shown) + "..." : text;
    engine::Log::Error("CORVANITH LITE: The saved value of \"" + std::string(key) + "\" in '" + path_.string() +
                       "' is not a valid " + typeName + ": " + shown + "; it reads as the default");
    // A copy kept since loading already holds this text, so no second one is asked for.
    if (!keptSinceLoad_) keepAsidePending_ = true;
}

bool SaveSystemJson::UnchangedSinceLoad(std::string_view key) const {
    // After a clear or a restored backup this is false for every key, as no text then comes from
    // the save file itself.
    return !clearedSinceLoad_ && changedSinceLoad_.find(key) == changedSinceLoad_.end();
}

// The copy then holds the values the game could not read, so they are dropped from the store:
// the files written from now on no longer carry them, and no later start copies them again.
void SaveSystemJson::KeepAsideBeforeWrite() {
    // With no undecodable keys, a pending file can only be one that failed to parse; otherwise it
    // parsed but held values of the wrong form. The choice only words the log.
    const bool unparsed = undecodable_.empty();
    const std::string then = !unparsed               ? "the values are dropped"
                             : restoredFrom_.empty() ? "the store is still empty"
                                                     : "the backup loaded in its place is written over it";
    // Throwing here, before Stamp and WriteFiles, means the counter does not advance and no file
    // is staged.
    if (keepAsidePending_ && !KeepAside(unparsed ? "could not be parsed" : "holds values the game cannot read", then))
        throw SaveWriteError(
            "CORVANITH LITE: Nothing was written over '" + path_.string() + "' as it could not be kept aside first");
    // A key set again since the bad read keeps its new text. Marking a dropped key as changed
    // makes later writes pass it by, although it stays in undecodable_.
    for (const std::string& key : undecodable_)
        if (UnchangedSinceLoad(key)) {
            SavedData.Erase(key);
            changedSinceLoad_.insert(key);
        }
}

// A file that was not read may be another user's or hold progress this process cannot see;
// replacing it could destroy it, so it is left as it is.
void SaveSystemJson::RefuseWritesOver(const std::string& reason) {
    unreadable_ = reason;
    engine::Log::Error("CORVANITH LITE: The save file '" + path_.string() + "' could not be read (" + reason +
                       "); it is left as it is, nothing is written over it and progress is kept in memory only");
}

// An unreadable hash file blocks the save as well, since a save written without its matching hash
// would fail the check at the next start.
bool SaveSystemJson::WritesRefused() { return !unreadable_.empty() || (_useHash && !HashStore().unreadable_.empty()); }

bool SaveSystemJson::CheckFile(std::string_view bytes) {
    // Load creates an empty file when there is no save, and that file has no hash yet.
    if (bytes.empty()) return true;
    std::optional<std::vector<std::uint8_t>> stored;
    try {
        stored = HashStore().GetValue<std::vector<std::uint8_t>>(HashKey, std::nullopt);
    } catch (const std::exception&) {
        return false;  // a hash that is null or not Base64 matches nothing
    }
    if (!stored) return false;  // no hash at all, e.g. a crash before the first hash file was written
    // The HMAC covers the raw bytes, so a file with equal values but different spacing does not
    // match.
    return HexText(*stored, HexCase::Upper) == HexText(HmacMd5(env_.hmacKey, bytes), HexCase::Upper);
}

SaveSystemJson& SaveSystemJson::HashStore() {
    if (!hashStore_) {
        SaveEnvironment hashEnv = env_;
        hashEnv.backupAges.clear();  // the save's copies carry the hash file beside them
        hashStore_ = std::make_unique<SaveSystemJson>(_fileName + "_hash", false, 1.0f, false, nullptr, hashEnv);
    }
    return *hashStore_;
}

bool SaveSystemJson::IsReserved(std::string_view key) const {
    for (const std::string& reserved : _reservedKeys)
        if (reserved == key) return true;
    return false;
}

std::optional<std::string> SaveSystemJson::GetText(std::string_view key) const {
    // Only an empty key is misuse here; reserved keys can be read like others.
    if (key.empty()) throw std::invalid_argument(std::string(EmptyKeyMessage));
    const std::string* text = SavedData.Find(key);
    if (!text) return std::nullopt;
    return *text;
}

bool SaveSystemJson::HasKey(std::string_view key) const {
    if (key.empty()) throw std::invalid_argument(std::string(EmptyKeyMessage));
    return SavedData.Find(key) != nullptr;
}

void SaveSystemJson::SetText(std::string_view key, std::string text, SaveMode saveMode,
                             SavedToFileCallback savedToFileCallback) {
    if (key.empty()) {
        Refuse(savedToFileCallback);
        throw std::invalid_argument(std::string(EmptyKeyMessage));
    }
    if (IsReserved(key)) {
        Refuse(savedToFileCallback);
        throw std::invalid_argument(std::string(key) + " is reserved for SaveSystem and cannot be set by user");
    }
    // The memory changes before the write is tried, so the new text stays in the store when the
    // write is held back or fails.
    SavedData.Set(key, std::move(text));
    changedSinceLoad_.emplace(key);
    SaveData(saveMode, std::move(savedToFileCallback));
}

void SaveSystemJson::RemoveKey(std::string_view key, SaveMode saveMode, SavedToFileCallback savedToFileCallback) {
    if (IsReserved(key)) {
        Refuse(savedToFileCallback);
        throw std::invalid_argument(std::string(key) + " is reserved for SaveSystem and cannot be removed by user");
    }
    if (key.empty()) {
        Refuse(savedToFileCallback);
        throw std::invalid_argument(std::string(EmptyKeyMessage));
    }
    // An unknown key leaves the content as it was, so there is nothing to write and the callback
    // is told false.
    if (!SavedData.Erase(key)) {
        Refuse(savedToFileCallback);
        return;
    }
    changedSinceLoad_.emplace(key);
    SaveData(saveMode, std::move(savedToFileCallback));
}

void SaveSystemJson::RemoveKeys(std::span<const std::string> keys, SaveMode saveMode,
                                SavedToFileCallback savedToFileCallback) {
    bool removed = false;
    for (const std::string& key : keys) {
        if (key.empty()) throw std::invalid_argument(std::string(EmptyKeyMessage));
        if (IsReserved(key)) {
            Refuse(savedToFileCallback);
            throw std::invalid_argument(key + " is reserved for SaveSystem and cannot be removed by user");
        }
        if (SavedData.Erase(key)) {
            changedSinceLoad_.insert(key);
            removed = true;
        }
    }
    // The batch costs one write: with a and b stored and x unknown, removing a, b and x erases two
    // entries and calls SaveData once.
    if (removed) SaveData(saveMode, std::move(savedToFileCallback));
}

void SaveSystemJson::RemoveAllData(SavedToFileCallback savedToFileCallback) {
    // The write counter goes with the rest, so Stamp starts it again at 0 in the write that
    // follows.
    SavedData.Clear();
    clearedSinceLoad_ = true;
    SaveData(SaveMode::Force, std::move(savedToFileCallback));
}

bool SaveSystemJson::CooldownHolds(SaveMode saveMode) const {
    // With a last save at 10 and a frequency of 1, a Normal change at 10.5 is held and one at 11
    // is written. Force passes inside the window; Skip is held outside it too. A _lastSaveTime of
    // 0 opens no window.
    const bool windowOpen =
        _lastSaveTime > 0 && _saveCooldown && env_.realtime() < _lastSaveTime + _saveCooldownFrequency;
    return windowOpen ? saveMode != SaveMode::Force : saveMode == SaveMode::Skip;
}

void SaveSystemJson::Stamp() {
    SavedData.Set(timeStampSaveKey, FormatSaveTimestamp(env_.now()));
    // A store without a counter is stamped 0 and its next write 1. The counter moves in memory
    // before the write has succeeded, so a failed write can leave a gap in the numbers on disk.
    long long version = 0;
    if (const std::string* stored = SavedData.Find(versionSaveKey)) {
        if (std::optional<long long> next = NextVersion(*stored)) {
            version = *next;
        } else {
            engine::Log::Warning("CORVANITH LITE: The write counter \"_v\" of '" + path_.string() +
                                 "' is not a decimal integer; it starts again at 0");
        }
    }
    SavedData.Set(versionSaveKey, std::to_string(version));
    isEmptySave_ = false;
}

// Both files are staged and flushed before either is renamed, so the only moment in which
// the check could fail is between the two renames; the hold keeps the first rename short.
void SaveSystemJson::WriteFiles() {
    // Serialised once: the same bytes are staged, hashed and given to the backups, so the HMAC
    // fits the file exactly.
    const std::string bytes = SerializeSaveFile(SavedData);
    StagedFile save = writer_.Stage(path_, bytes);
    std::optional<StagedFile> hash;
    std::string hashBytes;
    if (_useHash) {
        SaveSystemJson& hashStore = HashStore();
        // The hash store is filled, stamped and staged from here, not through its own SaveData,
        // which would commit its file before the save's.
        hashStore.SavedData.Set(HashKey, SaveCodec<std::vector<std::uint8_t>>::Encode(HmacMd5(env_.hmacKey, bytes)));
        hashStore.Stamp();
        hashBytes = SerializeSaveFile(hashStore.SavedData);
        hash.emplace(writer_.Stage(hashStore.path_, hashBytes));
    }
    {
        OldFileHold hold(path_);
        writer_.Commit(save);
        if (hash) writer_.Commit(*hash);
    }
    // Both renames are done by now, so a failed flush is only a warning. folderFlushFailing_
    // limits a lasting failure to one line and is reset by a success.
    const bool flushed = writer_.SyncFolder(path_.parent_path());
    if (!flushed && !folderFlushFailing_)
        engine::Log::Warning("CORVANITH LITE: Could not flush the folder of '" + path_.string() +
                             "'; the last write may not survive a power loss");
    folderFlushFailing_ = !flushed;
    RefreshBackups(bytes, hashBytes);
}

void SaveSystemJson::RefreshBackups(std::string_view saveBytes, std::string_view hashBytes) {
    // A backup problem does not fail the save. An empty result resets the remembered text, so the
    // same problem is told again if it comes back.
    const std::string problem = backups_.Refresh(env_.now(), saveBytes, hashBytes, writer_);
    if (!problem.empty() && problem != backupProblem_)
        engine::Log::Warning(problem + "; the backups of the save are left as they were");
    backupProblem_ = problem;
}

// Writes that keep failing for the same reason are told once, and their end once.
void SaveSystemJson::ReportWriteError(const std::string& error) {
    if (error != writeError_) engine::Log::Error(error);
    writeError_ = error;
}

void SaveSystemJson::ReportWritten() {
    if (writeError_.empty()) return;
    engine::Log::Info("CORVANITH LITE: The save file '" + path_.string() + "' was written again");
    writeError_.clear();
}

void SaveSystemJson::SaveData(SaveMode saveMode, SavedToFileCallback savedToFileCallback) {
    if (CooldownHolds(saveMode)) return;
    if (WritesRefused()) {  // said once, at load
        Refuse(savedToFileCallback);
        return;
    }
    try {
        // Keeping aside may throw and may drop values, so it comes before the stamp; the stamp
        // must be in SavedData before the content is serialised and hashed.
        KeepAsideBeforeWrite();
        Stamp();
        WriteFiles();
    } catch (const SaveWriteError& e) {
        ReportWriteError(e.what());
        // The caller gets the error on each failed write, even when the log already has it.
        // _lastSaveTime is not moved, so a failed write starts no cooldown.
        throw;
    }
    ReportWritten();
    if (savedToFileCallback) savedToFileCallback(true);
    // Taken after the write and the callback, so the window counts from their end.
    if (_saveCooldown) _lastSaveTime = env_.realtime();
}

}  // namespace Corvanith::Lite::Utils
