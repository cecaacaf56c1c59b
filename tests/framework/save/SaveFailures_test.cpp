// Writes that fail (full disk, I/O errors, unusable data folder): the error is clear, the
// store keeps its content in memory and the last good file on disk stays intact.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/log/ScopedLogCapture.h"
#include "framework/save/SaveStoreFixture.h"

namespace savetest {
namespace {

using Corvanith::Lite::Utils::SaveMode;
using Corvanith::Lite::Utils::SaveWriteError;
using Corvanith::Lite::Utils::WriteStep;
using engine::LogLevel;

class SaveFailureTest : public SaveStoreFixture {
protected:
    // The fault the store's writer injects: errno for (step, file name), 0 for none.
    std::optional<std::pair<WriteStep, std::string>> fault;
    int faultErrno = ENOSPC;

    std::unique_ptr<Store> OpenFaulty() {
        auto env = Env();
        env.writeFault = [this](WriteStep step, const std::filesystem::path& file) {
            return fault && fault->first == step && file.filename() == fault->second ? faultErrno : 0;
        };
        return std::make_unique<Store>(
            "SaveData", true, 1.0f, true, [this](bool v) { validity.push_back(v); }, env);
    }
};

struct FaultCase {
    WriteStep step;
    const char* file;
    int diskMoney;   // what the save file holds after the failed write
    bool diskValid;  // what the check says about it
};

TEST_F(SaveFailureTest, AFailedWriteLeavesTheLastGoodFilesAndKeepsMemory) {
    const FaultCase cases[] = {
        {WriteStep::Open, "SaveData.tmp", 1, true},
        {WriteStep::Write, "SaveData.tmp", 1, true},
        {WriteStep::Sync, "SaveData.tmp", 1, true},
        {WriteStep::Rename, "SaveData", 1, true},
        {WriteStep::Open, "SaveData_hash.tmp", 1, true},
        {WriteStep::Write, "SaveData_hash.tmp", 1, true},
        {WriteStep::Sync, "SaveData_hash.tmp", 1, true},
        // Both files are staged first, so only a failing second rename splits them: the save
        // file is then new and complete, and the check reports it until the next write.
        {WriteStep::Rename, "SaveData_hash", 2, false},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(testing::Message() << WriteStepName(c.step) << " " << c.file);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        fault.reset();
        auto store = OpenFaulty();
        store->SetValue("Money", 1, SaveMode::Force);

        fault = {c.step, c.file};
        engine::ScopedLogCapture log;
        std::vector<bool> calls;
        try {
            store->SetValue("Money", 2, SaveMode::Force, [&](bool ok) { calls.push_back(ok); });
            ADD_FAILURE() << "no error raised";
        } catch (const SaveWriteError& e) {
            EXPECT_NE(std::string(e.what()).find("No space left on device"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(folder.string()), std::string::npos) << e.what();
        }
        EXPECT_TRUE(calls.empty());
        EXPECT_TRUE(log.Contains("No space left on device", LogLevel::Error));
        EXPECT_EQ(store->GetValue("Money", 0), 2) << "memory keeps the new value";
        EXPECT_FALSE(std::filesystem::exists(folder / "SaveData.tmp"));
        EXPECT_FALSE(std::filesystem::exists(folder / "SaveData_hash.tmp"));

        EXPECT_EQ(OpenGame()->GetValue("Money", 0), c.diskMoney);
        EXPECT_EQ(validity, std::vector<bool>{c.diskValid});

        fault.reset();
        store->SaveData(SaveMode::Force);
        EXPECT_EQ(OpenGame()->GetValue("Money", 0), 2) << "the next write carries the change";
        EXPECT_EQ(validity, std::vector<bool>{true});
    }
}

// A folder that cannot exist (a path under a regular file) fails for every user, root included.
TEST_F(SaveFailureTest, AnUnusableDataFolderIsReportedAndTheStoreRunsInMemory) {
    WriteFile(folder / "plain-file", "x");
    const std::pair<const char*, std::filesystem::path> cases[] = {
        {"under a regular file", folder / "plain-file" / "data"},
        {"missing folder", folder / "missing" / "data"},
    };
    for (const auto& [name, dataFolder] : cases) {
        SCOPED_TRACE(name);
        engine::ScopedLogCapture log;
        Store store("SaveData", true, 1.0f, true, nullptr, TestEnvironment(dataFolder, clock));
        EXPECT_TRUE(store.IsEmptySave());
        EXPECT_TRUE(log.Contains(dataFolder.string(), LogLevel::Error));
        EXPECT_THROW(store.SetValue("Money", 3, SaveMode::Force), SaveWriteError);
        EXPECT_EQ(store.GetValue("Money", 0), 3);
    }
}

TEST_F(SaveFailureTest, AReadOnlyFolderKeepsTheLastGoodFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes through permission bits; the case above covers root";
    { OpenGame()->SetValue("Money", 1, SaveMode::Force); }
    auto store = OpenGame();
    ::chmod(folder.c_str(), 0555);
    EXPECT_THROW(store->SetValue("Money", 2, SaveMode::Force), SaveWriteError);
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(OpenGame()->GetValue("Money", 0), 1);
    EXPECT_EQ(validity, std::vector<bool>{true});
}

}  // namespace
}  // namespace savetest
