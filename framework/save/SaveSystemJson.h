#pragma once
// The save store over one JSON file in the data folder, optionally guarded by an HMAC-MD5 of
// the file's bytes kept in a second store named after it plus "_hash". Loads at construction;
// every actual write replaces both files atomically (see AtomicFileWriter).

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "framework/save/AtomicFileWriter.h"
#include "framework/save/ISaveSystem.h"
#include "framework/save/SaveBackups.h"
#include "framework/save/SaveEntries.h"
#include "framework/save/SaveEnvironment.h"

namespace Corvanith::Lite::Utils {

class SaveSystemJson final : public ISaveSystem {
public:
    // Told at load whether the file on disk matched its stored hash.
    using SaveDataValidCallback = std::function<void(bool)>;

    static constexpr std::string_view timeStampSaveKey = "_timestamp";
    static constexpr std::string_view versionSaveKey = "_v";

    SaveSystemJson(std::string fileName, bool saveCooldown, float saveCooldownFrequency, bool useHash,
                   SaveDataValidCallback saveDataValid, SaveEnvironment environment = SaveEnvironment::Default());
    // With the hash on and no validity callback.
    SaveSystemJson(std::string fileName, bool saveCooldown, float saveCooldownFrequency,
                   SaveEnvironment environment = SaveEnvironment::Default());
    // With the cooldown off (1.0 s).
    SaveSystemJson(std::string fileName, bool useHash, SaveDataValidCallback saveDataValid,
                   SaveEnvironment environment = SaveEnvironment::Default());
    ~SaveSystemJson() override;
    SaveSystemJson(const SaveSystemJson&) = delete;
    SaveSystemJson& operator=(const SaveSystemJson&) = delete;

    void RemoveKey(std::string_view key, SaveMode saveMode, SavedToFileCallback savedToFileCallback = {}) override;
    void RemoveKeys(std::span<const std::string> keys, SaveMode saveMode,
                    SavedToFileCallback savedToFileCallback = {}) override;
    void RemoveAllData(SavedToFileCallback savedToFileCallback = {}) override;
    bool HasKey(std::string_view key) const override;
    void SaveData(SaveMode saveMode, SavedToFileCallback savedToFileCallback = {}) override;
    std::optional<std::string> GetText(std::string_view key) const override;
    void SetText(std::string_view key, std::string text, SaveMode saveMode,
                 SavedToFileCallback savedToFileCallback) override;

    // True when no file was found at load; false again after the first write.
    bool IsEmptySave() const { return isEmptySave_; }
    // Whether the file (or its hash file) could not be read at load: the store then never
    // writes over it and keeps its content in memory only.
    bool WritesRefused();
    // The save file's path.
    const std::filesystem::path& FilePath() const { return path_; }
    // The hash file's path.
    std::filesystem::path HashFilePath() const;

protected:
    void OnUndecodable(std::string_view key, const std::string& text, const std::string& typeName) const override;

private:
    bool KeepAside(const std::string& why, const std::string& then);
    void KeepAsideBeforeWrite();
    bool UnchangedSinceLoad(std::string_view key) const;
    void Load(const SaveDataValidCallback& saveDataValid);
    void RefuseWritesOver(const std::string& reason);
    void RestoreOrStartEmpty();
    void ReportWriteError(const std::string& error);
    void ReportWritten();
    void RefreshBackups(std::string_view saveBytes, std::string_view hashBytes);
    bool CheckFile(std::string_view bytes);
    bool IsReserved(std::string_view key) const;
    bool CooldownHolds(SaveMode saveMode) const;
    void Stamp();
    void WriteFiles();
    SaveSystemJson& HashStore();

    std::string _fileName;
    bool _saveCooldown = false;
    float _saveCooldownFrequency = 1.0f;
    bool _useHash = true;
    std::vector<std::string> _reservedKeys{std::string(timeStampSaveKey), std::string(versionSaveKey)};
    double _lastSaveTime = 0.0;
    bool isEmptySave_ = false;
    // Why the file on disk could not be read at load; empty when it was read or missing.
    std::string unreadable_;
    // The file on disk must be kept aside before the next write replaces it (set from const
    // GetValue too); once kept, it is the copy that holds the file's texts.
    mutable bool keepAsidePending_ = false;
    bool keptSinceLoad_ = false;
    // Keys set or removed since load (all of them once the store was emptied): their text is
    // no longer the file's.
    std::set<std::string, std::less<>> changedSinceLoad_;
    bool clearedSinceLoad_ = false;
    // The copy loaded in place of a file that could not be parsed; empty when none was.
    std::filesystem::path restoredFrom_;
    // The last write's error while writes keep failing, and the last folder flush or backup
    // problem: each is logged when it first happens, not at every write after it.
    std::string writeError_;
    bool folderFlushFailing_ = false;
    std::string backupProblem_;
    // Loaded keys whose text does not convert, each told once; found by const GetValue.
    mutable std::set<std::string, std::less<>> undecodable_;
    SaveEntries SavedData;

    SaveEnvironment env_;
    AtomicFileWriter writer_;
    std::filesystem::path path_;
    SaveBackups backups_;
    // The second store over the hash file; opened at the first check or write, then kept.
    std::unique_ptr<SaveSystemJson> hashStore_;
};

}  // namespace Corvanith::Lite::Utils
