// The copies of the last good save: taken at their ages as the game writes, kept through a
// long pause, loaded (and the broken file kept aside) when the save file cannot be parsed,
// passed over when they fail their own check, never written through a planted link, and a
// copy that cannot be taken never fails the save.

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <string>

#include "engine/log/ScopedLogCapture.h"
#include "framework/save/CorruptSaveKeeper.h"
#include "framework/save/SaveStoreFixture.h"

namespace savetest {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Corvanith::Lite::Utils::BackupName;
using Corvanith::Lite::Utils::CorruptCopyName;
using Corvanith::Lite::Utils::SaveMode;
using Corvanith::Lite::Utils::WriteStep;
using engine::LogLevel;

class SaveBackupsTest : public SaveStoreFixture {
protected:
    std::chrono::seconds elapsed{0};  // wall time since FixedWallTime()

    // The game's store with two copies, at one and ten minutes, on a clock the test moves.
    std::unique_ptr<Store> Open(Corvanith::Lite::Utils::WriteFaultHook fault = {}) {
        auto env = Env();
        env.backupAges = {1min, 10min};
        env.now = [this] { return FixedWallTime() + elapsed; };
        env.writeFault = std::move(fault);
        validity.clear();
        return std::make_unique<Store>(
            "SaveData", true, 1.0f, true, [this](bool valid) { validity.push_back(valid); }, env);
    }
    fs::path Copy(int n) const { return BackupName(SaveFile(), n); }
    fs::path HashCopy(int n) const { return BackupName(HashFile(), n); }
    // The money a copy holds; -1 when there is none.
    int MoneyIn(int n) const {
        if (!fs::exists(Copy(n))) return -1;
        return std::stoi(FileJson(Copy(n))["Money"].get<std::string>());
    }
    void Break() { WriteFile(SaveFile(), R"({"Money":"12)"); }
};

TEST_F(SaveBackupsTest, EachCopyIsTakenAtItsAgeAndALongPauseKeepsTheOlderProgress) {
    struct Write {
        std::chrono::seconds at;
        int money;
        int copy1, copy2;  // what the copies hold after the write
    };
    const Write writes[] = {
        {0s, 1, 1, -1},            // the first copy takes the file just written
        {10s, 2, 1, 1},            // the second, empty, takes the first copy
        {30s, 3, 1, 1},            // neither is a minute old
        {70s, 4, 4, 1},            // the first is
        {11min, 5, 5, 4},          // both are: the second takes the first before it is renewed
        {11min + 5s, 6, 5, 4},     //
        {24h * 3, 7, 7, 5},        // after three days away, the second holds what the first did
        {24h * 3 + 1s, 8, 7, 5},   // and keeps it for its ten minutes
        {24h * 3 + 61s, 9, 9, 5},  //
    };
    auto store = Open();
    for (const Write& write : writes) {
        SCOPED_TRACE(testing::Message() << "money " << write.money);
        elapsed = write.at;
        store->SetValue("Money", write.money, SaveMode::Force);
        EXPECT_EQ(MoneyIn(1), write.copy1);
        EXPECT_EQ(MoneyIn(2), write.copy2);
    }
    EXPECT_EQ(ReadFile(HashCopy(1)).empty(), false) << "each copy has its hash beside it";
}

TEST_F(SaveBackupsTest, ASaveFileThatCannotBeParsedIsReplacedByTheYoungestGoodCopy) {
    {
        auto store = Open();
        store->SetValue("Money", 120, SaveMode::Force);
        store->SetValue("FTUECompleted", true, SaveMode::Force);
        elapsed = 2min;
        store->SetValue("Money", 150, SaveMode::Force);
    }
    ASSERT_EQ(MoneyIn(1), 150);
    ASSERT_EQ(MoneyIn(2), 120);
    Break();
    engine::ScopedLogCapture log;
    auto store = Open();
    EXPECT_EQ(store->GetValue("Money", 0), 150);
    EXPECT_TRUE(store->GetValue("FTUECompleted", false));
    EXPECT_TRUE(log.Contains("'" + Copy(1).string() + "' of ", LogLevel::Error)) << "the log says which copy";
    EXPECT_TRUE(log.Contains("was loaded in its place", LogLevel::Error));
    const fs::path aside = CorruptCopyName(SaveFile(), FixedWallTime() + elapsed, 1);
    EXPECT_EQ(ReadFile(aside), R"({"Money":"12)") << "the broken file is kept";

    store->SetValue("Money", 160, SaveMode::Force);
    auto reopened = Open();
    EXPECT_EQ(validity, std::vector<bool>{true});
    EXPECT_EQ(reopened->GetValue("Money", 0), 160);
    EXPECT_TRUE(reopened->GetValue("FTUECompleted", false));
}

TEST_F(SaveBackupsTest, ACopyThatFailsItsCheckIsPassedOver) {
    {
        auto store = Open();
        store->SetValue("Money", 120, SaveMode::Force);
        elapsed = 2min;
        store->SetValue("Money", 150, SaveMode::Force);
    }
    struct Case {
        const char* name;
        std::function<void()> spoil;  // done to the first copy
    };
    const std::string good1 = ReadFile(Copy(1));
    const Case cases[] = {
        {"edited", [&] { WriteFile(Copy(1), R"({"Money":"999999"})"); }},
        {"cut off", [&] { WriteFile(Copy(1), good1.substr(0, good1.size() / 2)); }},
        {"hash missing", [&] { fs::remove(HashCopy(1)); }},
        {"a link",
         [&] {
             fs::remove(Copy(1));
             fs::create_symlink(Copy(2), Copy(1));
         }},
    };
    const std::string saved1 = ReadFile(Copy(1)), savedHash1 = ReadFile(HashCopy(1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(Copy(1));
        WriteFile(Copy(1), saved1);
        WriteFile(HashCopy(1), savedHash1);
        c.spoil();
        Break();
        engine::ScopedLogCapture log;
        auto store = Open();
        EXPECT_EQ(store->GetValue("Money", 0), 120) << "the second copy is loaded";
        EXPECT_TRUE(log.Contains("The backup '" + Copy(1).string() + "'", LogLevel::Warning));
    }
    // With no good copy left the store starts empty, as without copies.
    WriteFile(Copy(2), "{");
    Break();
    auto store = Open();
    EXPECT_EQ(store->GetValue("Money", 0), 0);
}

TEST_F(SaveBackupsTest, APlantedLinkAtACopyIsReplacedNotWrittenThrough) {
    const fs::path outside = folder / "outside.txt";
    WriteFile(outside, "keep me");
    fs::create_symlink(outside, Copy(1));
    fs::create_symlink(outside, HashCopy(1));
    auto store = Open();
    store->SetValue("Money", 5, SaveMode::Force);
    EXPECT_EQ(ReadFile(outside), "keep me");
    EXPECT_FALSE(fs::is_symlink(Copy(1)));
    EXPECT_EQ(MoneyIn(1), 5);
}

TEST_F(SaveBackupsTest, ACopyThatCannotBeWrittenLeavesTheSaveDoneAndIsToldOnce) {
    auto store = Open([](WriteStep step, const fs::path& file) {
        return step == WriteStep::Open && file.filename() == "SaveData.backup-1.tmp" ? ENOSPC : 0;
    });
    engine::ScopedLogCapture log;
    for (int money : {1, 2, 3}) {
        bool saved = false;
        elapsed += 2min;
        store->SetValue("Money", money, SaveMode::Force, [&saved](bool ok) { saved = ok; });
        EXPECT_TRUE(saved);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("No space left on device", LogLevel::Warning));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(Open()->GetValue("Money", 0), 3);
}

}  // namespace
}  // namespace savetest
