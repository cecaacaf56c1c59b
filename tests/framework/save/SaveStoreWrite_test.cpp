// Writing: the exact file bytes, the hash file, the write counter and the save modes.

#include <gtest/gtest.h>

#include <map>

#include "engine/log/ScopedLogCapture.h"
#include "framework/save/Base64.h"
#include "framework/save/HmacMd5.h"
#include "framework/save/SaveKeySetting.h"
#include "framework/save/SaveStoreFixture.h"

namespace savetest {
namespace {

using Corvanith::Lite::Utils::Base64Encode;
using Corvanith::Lite::Utils::DefaultSaveKey;
using Corvanith::Lite::Utils::HmacMd5;
using Corvanith::Lite::Utils::SaveMode;

using SaveStoreWriteTest = SaveStoreFixture;

TEST_F(SaveStoreWriteTest, WritesTheDocumentedBytesAndTheirHmac) {
    auto store = OpenGame();
    store->SetValue("Money", 250, SaveMode::Force);
    store->SetValue("statTiers", std::map<std::string, int>{{"player_capacity", 2}}, SaveMode::Force);
    store->SetValue("FTUECompleted", true, SaveMode::Force);
    store->SetValue<std::string>("name", "a \"q\" \\ \xc3\xa9", SaveMode::Force);
    store->SetValue("blob", std::vector<std::uint8_t>{0, 1, 2, 0xff}, SaveMode::Force);

    const std::string expected = R"({"Money":"250","_timestamp":"03/05/2024 17:08:09","_v":"4",)"
                                 R"("statTiers":"{\"player_capacity\":2}","FTUECompleted":"true",)"
                                 R"("name":"\"a \\\"q\\\" \\\\ )"
                                 "\xc3\xa9"
                                 R"(\"","blob":"\"AAEC/w==\""})";
    const std::string bytes = ReadFile(SaveFile());
    EXPECT_EQ(bytes, expected);

    const std::string hashText = Base64Encode(HmacMd5(DefaultSaveKey(), bytes));
    EXPECT_EQ(hashText.size(), 24u);
    EXPECT_EQ(ReadFile(HashFile()),
              R"({"hash":"\")" + hashText + R"(\"","_timestamp":"03/05/2024 17:08:09","_v":"4"})");
}

TEST_F(SaveStoreWriteTest, FirstWriteStartsTheCounterAtZeroAndCreatesTheHashFile) {
    auto store = OpenGame();
    EXPECT_TRUE(store->IsEmptySave());
    EXPECT_FALSE(std::filesystem::exists(HashFile()));
    store->SaveData(SaveMode::Normal);
    EXPECT_FALSE(store->IsEmptySave());
    EXPECT_EQ(FileJson(SaveFile()).dump(), R"({"_timestamp":"03/05/2024 17:08:09","_v":"0"})");
    EXPECT_TRUE(FileJson(HashFile()).contains("hash"));
}

struct ModeStep {
    double at;  // real time of the call
    SaveMode mode;
    bool writes;  // whether the file is written and the callback called
};

// The game's store holds Normal writes back for 1.0 s of real time after each actual write;
// Force always writes; Skip never does.
TEST_F(SaveStoreWriteTest, SaveModesAndCooldownDecideWhichCallsWrite) {
    const ModeStep steps[] = {
        {10.0, SaveMode::Normal, true}, {10.5, SaveMode::Normal, false}, {10.9, SaveMode::Skip, false},
        {10.9, SaveMode::Force, true},  {11.5, SaveMode::Normal, false}, {11.95, SaveMode::Normal, true},
        {20.0, SaveMode::Skip, false},  {20.0, SaveMode::Normal, true},  {20.0, SaveMode::Force, true},
    };
    auto store = OpenGame();
    int version = -1;
    int value = 0;
    for (const ModeStep& step : steps) {
        SCOPED_TRACE(testing::Message() << "at " << step.at << " mode " << static_cast<int>(step.mode));
        clock->seconds = step.at;
        int calls = 0;
        store->SetValue("Money", ++value, step.mode, [&](bool ok) { calls += ok ? 1 : 100; });
        if (step.writes) ++version;
        EXPECT_EQ(calls, step.writes ? 1 : 0);
        const auto file = FileJson(SaveFile());
        EXPECT_EQ(file["_v"], std::to_string(version));
        if (step.writes) {
            EXPECT_EQ(file["Money"], std::to_string(value));
        }
        EXPECT_EQ(store->GetValue("Money", 0), value) << "memory always holds the latest value";
    }
}

TEST_F(SaveStoreWriteTest, WithoutCooldownEveryNormalWriteGoesThrough) {
    Store store("Analytics", false, nullptr, TestEnvironment(folder, clock));
    for (int i = 0; i < 3; ++i) store.SetValue("n", i, SaveMode::Normal);
    EXPECT_EQ(FileJson(folder / "Analytics")["_v"], "2");
    EXPECT_FALSE(std::filesystem::exists(folder / "Analytics_hash")) << "the hash is off";
}

TEST_F(SaveStoreWriteTest, RemoveAllDataLeavesOnlyTheReservedKeysWithTheCounterAtZero) {
    auto store = OpenGame();
    store->SetValue("Money", 5, SaveMode::Force);
    store->SetValue("MaxCarry", 3, SaveMode::Force);
    bool saved = false;
    store->RemoveAllData([&](bool ok) { saved = ok; });
    EXPECT_TRUE(saved);
    EXPECT_EQ(FileJson(SaveFile()).dump(), R"({"_timestamp":"03/05/2024 17:08:09","_v":"0"})");
    EXPECT_FALSE(store->HasKey("Money"));
}

TEST_F(SaveStoreWriteTest, ACounterThatIsNotADecimalIntegerRestartsAtZeroWithAWarning) {
    const std::pair<const char*, const char*> cases[] = {
        {"41", "42"},
        {"-3", "-2"},
        {"abc", "0"},
        {"4.5", "0"},
        {" 7", "0"},
        {"", "0"},
        {"99999999999999999999", "0"},
        {"9223372036854775807", "0"},
    };
    for (const auto& [stored, next] : cases) {
        SCOPED_TRACE(stored);
        WriteFile(SaveFile(), R"({"Money":"1","_v":")" + std::string(stored) + R"("})");
        auto store = OpenGame();
        engine::ScopedLogCapture log;
        store->SaveData(SaveMode::Force);
        EXPECT_EQ(FileJson(SaveFile())["_v"], next);
        EXPECT_EQ(log.Contains("\"_v\"", engine::LogLevel::Warning), std::string(next) == "0");
    }
}

TEST_F(SaveStoreWriteTest, KeysReadFromTheFileKeepTheirOrderAndNewKeysFollow) {
    WriteFile(SaveFile(), R"({"_v":"7","zeta":"1","_timestamp":"x","alpha":"2"})");
    auto store = OpenGame();
    store->SetValue("Money", 3, SaveMode::Force);
    std::vector<std::string> order;
    const auto file = FileJson(SaveFile());
    for (const auto& [key, value] : file.items()) order.push_back(key);
    EXPECT_EQ(order, (std::vector<std::string>{"_v", "zeta", "_timestamp", "alpha", "Money"}));
    EXPECT_EQ(file["_v"], "8");
}

// Besides the two files only their backups stay (see SaveBackups_test).
TEST_F(SaveStoreWriteTest, LeavesNoTemporaryFilesBehind) {
    auto store = OpenGame();
    for (int i = 0; i < 3; ++i) store->SetValue("Money", i, SaveMode::Force);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().find(".backup-") == std::string::npos)
            names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"SaveData", "SaveData_hash"}));
}

}  // namespace
}  // namespace savetest
