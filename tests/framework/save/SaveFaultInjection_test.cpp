// Faults injected at each step of a save (the temporary file's open, write, flush and close, the
// rename over the old file, the folder's flush) for the causes a player meets: a full disk, a
// read-only folder, a failed write. The store raises an error at each failed save but logs a run
// of the same failure once, keeps every change in memory so the game runs on, and the last good
// files stay byte for byte as they were, loading with the same values and verifying; the next
// write that succeeds carries every change and says the writes work again.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <string>

#include "engine/log/ScopedLogCapture.h"
#include "framework/save/SaveErrors.h"
#include "framework/save/SaveStoreFixture.h"

namespace savetest {
namespace {

namespace fs = std::filesystem;
using Corvanith::Lite::Utils::SaveMode;
using Corvanith::Lite::Utils::SaveWriteError;
using Corvanith::Lite::Utils::WriteStep;
using engine::LogLevel;

// A step of a save and the file it acts on. The hash file's rename, the last step, is left
// out: it runs after the save file's and leaves the new save file beside the old hash (see
// SaveFailures_test).
struct Step {
    WriteStep step;
    const char* file;
};
constexpr Step kSteps[] = {
    {WriteStep::Open, "SaveData.tmp"},      {WriteStep::Write, "SaveData.tmp"},
    {WriteStep::Sync, "SaveData.tmp"},      {WriteStep::Close, "SaveData.tmp"},
    {WriteStep::Open, "SaveData_hash.tmp"}, {WriteStep::Write, "SaveData_hash.tmp"},
    {WriteStep::Sync, "SaveData_hash.tmp"}, {WriteStep::Close, "SaveData_hash.tmp"},
    {WriteStep::Rename, "SaveData"},
};

// The error carries strerror's text for the cause, which is the C library's wording (the
// browser build's library words EIO otherwise than the desktop's).
struct Cause {
    const char* name;
    int error;
};
constexpr Cause kCauses[] = {
    {"full disk", ENOSPC},
    {"read-only folder", EROFS},
    {"failed write", EIO},
};

const std::map<std::string, int> kTiers{{"player_loading_speed", 2}};

class SaveFaultInjectionTest : public SaveStoreFixture {
protected:
    std::optional<Step> fault;
    int faultError = ENOSPC;
    std::string goodSave, goodHash;

    // The last good save: money, stat tiers and the tutorial flag, as the game keeps them.
    void WriteLastGoodSave() {
        fs::remove_all(folder);
        fs::create_directories(folder);
        auto store = OpenGame();
        store->SetValue("Money", 120, SaveMode::Force);
        store->SetValue("statTiers", kTiers, SaveMode::Force);
        store->SetValue("FTUECompleted", true, SaveMode::Force);
        goodSave = ReadFile(SaveFile());
        goodHash = ReadFile(HashFile());
    }

    // The game's store over the folder, failing the chosen step while `fault` is set.
    std::unique_ptr<Store> OpenFaulty() {
        auto env = Env();
        env.writeFault = [this](WriteStep step, const fs::path& file) {
            return fault && fault->step == step && file.filename() == fault->file ? faultError : 0;
        };
        return std::make_unique<Store>("SaveData", true, 1.0f, true, nullptr, env);
    }

    // Runs one save of the game's that must fail: one SaveWriteError naming the file and the
    // cause, `logged` errors in the log (one for the first of a run of failures), no "saved" report.
    void ExpectFailedSave(const std::function<void(Store&, Corvanith::Lite::Utils::SavedToFileCallback)>& save,
                          Store& store, const std::string& file, const std::string& message, std::size_t logged = 1) {
        engine::ScopedLogCapture log;
        std::vector<bool> saved;
        try {
            save(store, [&](bool ok) { saved.push_back(ok); });
            ADD_FAILURE() << "the save reported no error";
        } catch (const SaveWriteError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(message), std::string::npos) << what;
            EXPECT_NE(what.find((folder / file).string()), std::string::npos) << what;
        }
        EXPECT_EQ(log.Count(LogLevel::Error), logged) << "a run of the same error is reported once";
        if (logged) {
            EXPECT_TRUE(log.Contains(message, LogLevel::Error));
        }
        EXPECT_EQ(std::count(saved.begin(), saved.end(), true), 0);
    }

    // The files on disk are the last good ones, byte for byte, and load with its values.
    void ExpectLastGoodSaveOnDisk() {
        EXPECT_EQ(ReadFile(SaveFile()), goodSave);
        EXPECT_EQ(ReadFile(HashFile()), goodHash);
        EXPECT_FALSE(fs::exists(folder / "SaveData.tmp"));
        EXPECT_FALSE(fs::exists(folder / "SaveData_hash.tmp"));
        auto reopened = OpenGame();
        EXPECT_EQ(validity, std::vector<bool>{true});
        EXPECT_EQ(reopened->GetValue("Money", 0), 120);
        EXPECT_EQ(reopened->GetValue("statTiers", std::map<std::string, int>{}), kTiers);
        EXPECT_TRUE(reopened->GetValue("FTUECompleted", false));
    }
};

TEST_F(SaveFaultInjectionTest, EachStepAndCauseKeepsTheLastGoodSaveAndTheChangeInMemory) {
    for (const Cause& cause : kCauses) {
        for (const Step& step : kSteps) {
            SCOPED_TRACE(testing::Message() << cause.name << " at " << WriteStepName(step.step) << " " << step.file);
            WriteLastGoodSave();
            auto store = OpenFaulty();
            fault = step;
            faultError = cause.error;
            // The game runs on: three changes in a row, each save failing, the first one logged.
            for (int money : {130, 140, 150}) {
                ExpectFailedSave([money](Store& s, auto done) { s.SetValue("Money", money, SaveMode::Force, done); },
                                 *store, step.file, std::strerror(cause.error), money == 130 ? 1 : 0);
                EXPECT_EQ(store->GetValue("Money", 0), money) << "memory keeps the change";
            }
            EXPECT_EQ(store->GetValue("statTiers", std::map<std::string, int>{}), kTiers);
            ExpectLastGoodSaveOnDisk();

            fault.reset();
            {
                engine::ScopedLogCapture log;
                store->SetValue("FTUECompleted", false, SaveMode::Force);
                EXPECT_TRUE(log.Contains("was written again", LogLevel::Info));
            }
            auto reopened = OpenGame();
            EXPECT_EQ(validity, std::vector<bool>{true});
            EXPECT_EQ(reopened->GetValue("Money", 0), 150) << "the next write carries the failed changes";
            EXPECT_FALSE(reopened->GetValue("FTUECompleted", true));
        }
    }
}

// Every way the game changes its store goes through the same writes.
TEST_F(SaveFaultInjectionTest, EveryKindOfChangeKeepsTheLastGoodSave) {
    using Save = std::function<void(Store&, Corvanith::Lite::Utils::SavedToFileCallback)>;
    struct Change {
        const char* name;
        Save save;
        std::function<void(const Store&)> inMemory;
    };
    const Change changes[] = {
        {"set a value", [](Store& s, auto done) { s.SetValue("Money", 7, SaveMode::Force, done); },
         [](const Store& s) { EXPECT_EQ(s.GetValue("Money", 0), 7); }},
        {"remove a key", [](Store& s, auto done) { s.RemoveKey("FTUECompleted", SaveMode::Force, done); },
         [](const Store& s) { EXPECT_FALSE(s.HasKey("FTUECompleted")); }},
        {"remove every key", [](Store& s, auto done) { s.RemoveAllData(done); },
         [](const Store& s) {
             EXPECT_FALSE(s.HasKey("Money"));
             EXPECT_FALSE(s.HasKey("statTiers"));
         }},
        {"save as it is", [](Store& s, auto done) { s.SaveData(SaveMode::Force, done); },
         [](const Store& s) { EXPECT_EQ(s.GetValue("Money", 0), 120); }},
    };
    for (const Change& change : changes) {
        for (const Step& step : kSteps) {
            SCOPED_TRACE(testing::Message()
                         << change.name << ", full disk at " << WriteStepName(step.step) << " " << step.file);
            WriteLastGoodSave();
            auto store = OpenFaulty();
            fault = step;
            faultError = ENOSPC;
            ExpectFailedSave(change.save, *store, step.file, "No space left on device");
            change.inMemory(*store);
            ExpectLastGoodSaveOnDisk();

            fault.reset();
            store->SaveData(SaveMode::Force);
            auto reopened = OpenGame();
            EXPECT_EQ(validity, std::vector<bool>{true});
            change.inMemory(*reopened);
        }
    }
}

// The folder's flush runs after both renames: the new files are in place and load, the save
// counts as done, and a run of failing flushes is told once.
TEST_F(SaveFaultInjectionTest, AFailedFolderFlushLeavesTheNewSaveAndIsToldOnce) {
    for (const Cause& cause : kCauses) {
        SCOPED_TRACE(cause.name);
        WriteLastGoodSave();
        auto env = Env();
        env.writeFault = [&cause](WriteStep step, const fs::path&) {
            return step == WriteStep::SyncFolder ? cause.error : 0;
        };
        Store store("SaveData", true, 1.0f, true, nullptr, env);
        engine::ScopedLogCapture log;
        for (int money : {130, 140, 150}) {
            bool saved = false;
            store.SetValue("Money", money, SaveMode::Force, [&saved](bool ok) { saved = ok; });
            EXPECT_TRUE(saved);
        }
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
        EXPECT_TRUE(log.Contains("Could not flush the folder", LogLevel::Warning));
        auto reopened = OpenGame();
        EXPECT_EQ(validity, std::vector<bool>{true});
        EXPECT_EQ(reopened->GetValue("Money", 0), 150);
    }
}

// The kernel's own full disk: a temporary file that leads to /dev/full takes no bytes.
// A link to the full device planted where a temporary file goes is not written through: the
// store removes it and makes its own file, so the save succeeds and the device is left alone.
// (A real full disk is reached through the hook above: links are never followed.)
TEST_F(SaveFaultInjectionTest, ALinkToAFullDeviceAtATemporaryFileIsNotWrittenThrough) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
    for (const char* temporary : {"SaveData.tmp", "SaveData_hash.tmp"}) {
        SCOPED_TRACE(temporary);
        WriteLastGoodSave();
        auto store = OpenGame();
        fs::create_symlink("/dev/full", folder / temporary);
        bool saved = false;
        store->SetValue("Money", 150, SaveMode::Force, [&saved](bool ok) { saved = ok; });
        EXPECT_TRUE(saved);
        EXPECT_EQ(OpenGame()->GetValue("Money", 0), 150);
        EXPECT_TRUE(fs::exists("/dev/full")) << "only the link is removed";
        EXPECT_FALSE(fs::is_symlink(folder / temporary));
    }
}

}  // namespace
}  // namespace savetest
