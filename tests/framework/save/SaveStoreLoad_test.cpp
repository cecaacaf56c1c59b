// Loading: first start, the validity check, files edited or broken outside the game.

#include <gtest/gtest.h>

#include "engine/log/ScopedLogCapture.h"
#include "framework/save/CorruptSaveKeeper.h"
#include "framework/save/SaveStoreFixture.h"

namespace savetest {
namespace {

using Corvanith::Lite::Utils::CorruptCopyName;
using Corvanith::Lite::Utils::SaveMode;
using engine::LogLevel;

using SaveStoreLoadTest = SaveStoreFixture;

TEST_F(SaveStoreLoadTest, FirstStartCreatesAnEmptyFileAndChecksNothing) {
    engine::ScopedLogCapture log;
    auto store = OpenGame();
    EXPECT_TRUE(store->IsEmptySave());
    EXPECT_TRUE(std::filesystem::exists(SaveFile()));
    EXPECT_EQ(std::filesystem::file_size(SaveFile()), 0u);
    EXPECT_TRUE(validity.empty());
    EXPECT_FALSE(log.Contains("Save data valid"));
    EXPECT_EQ(store->GetValue("Money", 0), 0);
    EXPECT_EQ(store->GetValue("MaxCarry", 1), 1);
    EXPECT_EQ(store->GetValue("statTiers", std::map<std::string, int>{}), (std::map<std::string, int>{}));
}

TEST_F(SaveStoreLoadTest, AFileWrittenByTheStoreIsValidAndReadsBack) {
    { OpenGame()->SetValue("Money", 77, SaveMode::Force); }
    engine::ScopedLogCapture log;
    auto store = OpenGame();
    EXPECT_FALSE(store->IsEmptySave());
    EXPECT_EQ(validity, std::vector<bool>{true});
    EXPECT_TRUE(log.Contains("CORVANITH LITE: Save data valid: True", LogLevel::Info));
    EXPECT_EQ(store->GetValue("Money", 0), 77);
    EXPECT_EQ(store->GetValue("_v", -1), 0) << "reserved keys can be read";
}

TEST_F(SaveStoreLoadTest, AZeroByteFileIsValid) {
    WriteFile(SaveFile(), "");
    engine::ScopedLogCapture log;
    auto store = OpenGame();
    EXPECT_EQ(validity, std::vector<bool>{true});
    EXPECT_TRUE(log.Contains("CORVANITH LITE: Save data valid: True"));
    EXPECT_FALSE(store->IsEmptySave());
}

TEST_F(SaveStoreLoadTest, AFileEditedByHandIsReportedButStillUsed) {
    { OpenGame()->SetValue("Money", 5, SaveMode::Force); }
    std::string bytes = ReadFile(SaveFile());
    bytes.replace(bytes.find("\"5\""), 3, "\"9999\"");
    WriteFile(SaveFile(), bytes);
    engine::ScopedLogCapture log;
    auto store = OpenGame();
    EXPECT_EQ(validity, std::vector<bool>{false});
    EXPECT_TRUE(log.Contains("CORVANITH LITE: Save data valid: False"));
    EXPECT_EQ(store->GetValue("Money", 0), 9999);
}

// A crash between the first save and its hash file, a hash file edited by hand, or one that
// was never a hash: the check reports False and the store still opens.
TEST_F(SaveStoreLoadTest, AHashFileWithoutAUsableHashReportsInvalid) {
    const std::pair<const char*, std::string> cases[] = {
        {"absent file", "<delete>"},
        {"empty file", ""},
        {"no hash member", R"({"_v":"0"})"},
        {"hash is null", R"({"hash":"null"})"},
        {"hash is not Base64", R"({"hash":"\"***\""})"},
        {"hash is a number", R"({"hash":"12"})"},
        {"hash too short", R"({"hash":"\"AAEC\""})"},
        {"hash file not JSON", "garbage"},
    };
    for (const auto& [name, hashBytes] : cases) {
        SCOPED_TRACE(name);
        { OpenGame()->SetValue("Money", 5, SaveMode::Force); }
        if (hashBytes == "<delete>")
            std::filesystem::remove(HashFile());
        else
            WriteFile(HashFile(), hashBytes);
        std::unique_ptr<Store> store;
        {
            engine::ScopedLogCapture log;
            ASSERT_NO_THROW(store = OpenGame());
        }
        EXPECT_EQ(validity, std::vector<bool>{false});
        EXPECT_EQ(store->GetValue("Money", 0), 5);
    }
}

// Without a backup to load in its place (see SaveBackups_test).
TEST_F(SaveStoreLoadTest, ABrokenFileIsKeptAsideAndTheStoreStartsEmpty) {
    const std::pair<const char*, std::string> cases[] = {
        {"not JSON", "this is not json"},
        {"cut off", R"({"Money":"5","_v":")"},
        {"member not a string", R"({"Money":5})"},
        {"nested object", R"({"Money":{"a":"b"}})"},
        {"array", R"(["Money","5"])"},
        {"JSON null", "null"},
        {"top-level string", R"("Money")"},
        {"trailing garbage", R"({"Money":"5"}x)"},
        {"whitespace only", "  \n"},
        {"invalid UTF-8", "{\"Money\":\"\xff\"}"},
    };
    int copies = 0;
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        for (std::size_t n = 1; n <= Env().backupAges.size(); ++n)
            std::filesystem::remove(Corvanith::Lite::Utils::BackupName(SaveFile(), static_cast<int>(n)));
        WriteFile(SaveFile(), bytes);
        engine::ScopedLogCapture log;
        auto store = OpenGame();
        EXPECT_EQ(store->GetValue("Money", 0), 0);
        // Each broken file gets a copy of its own; the earlier ones stay.
        const std::filesystem::path aside = CorruptCopyName(SaveFile(), FixedWallTime(), ++copies);
        EXPECT_EQ(ReadFile(aside), bytes);
        EXPECT_TRUE(log.Contains(aside.string(), LogLevel::Error)) << "the error says where the file went";
        store->SetValue("Money", 1, SaveMode::Force);
        EXPECT_EQ(ReadFile(aside), bytes) << "the write does not touch the kept copy";
        EXPECT_EQ(FileJson(SaveFile())["Money"], "1");
    }
    EXPECT_EQ(ReadFile(CorruptCopyName(SaveFile(), FixedWallTime(), 1)), cases[0].second);
    EXPECT_EQ(CorruptCopyName(SaveFile(), FixedWallTime(), 2).filename(), "SaveData.corrupt-20240305-170809-2");
}

TEST_F(SaveStoreLoadTest, MembersInAnyOrderAndDuplicatesAreRead) {
    WriteFile(SaveFile(), R"({"_v":"3","b":"2","Money":"10","_timestamp":"t","b":"7"})");
    auto store = OpenGame();
    EXPECT_EQ(store->GetValue("Money", 0), 10);
    EXPECT_EQ(store->GetValue("b", 0), 7) << "a later duplicate wins";
    EXPECT_EQ(store->GetText("_timestamp"), "t");
}

// A save written by an earlier build with the built-in key must keep verifying.
TEST_F(SaveStoreLoadTest, ASaveFromAnEarlierBuildStillVerifies) {
    const std::filesystem::path fixtures = STACKWORKS_TEST_FIXTURES "/save/earlier-build";
    std::filesystem::copy(fixtures / "SaveData", SaveFile());
    std::filesystem::copy(fixtures / "SaveData_hash", HashFile());
    auto store = OpenGame();
    EXPECT_EQ(validity, std::vector<bool>{true});
    EXPECT_EQ(store->GetValue("Money", 0), 1830);
    EXPECT_EQ(store->GetValue("statTiers", std::map<std::string, int>{}),
              (std::map<std::string, int>{{"player_capacity", 2}, {"belt_speed", 1}}));
    EXPECT_EQ(store->GetValue("FTUECompleted", false), true);
}

}  // namespace
}  // namespace savetest
