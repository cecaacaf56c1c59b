// The HMAC key setting: where it comes from, that it never reaches the log, and that the
// hash only verifies under the key it was written with.

#include <gtest/gtest.h>

#include <map>

#include "engine/log/ScopedLogCapture.h"
#include "framework/save/SaveKeySetting.h"
#include "framework/save/SaveStoreFixture.h"

namespace savetest {
namespace {

using Corvanith::Lite::Utils::DefaultSaveKey;
using Corvanith::Lite::Utils::ResolveSaveKey;
using Corvanith::Lite::Utils::SaveKeyEnvironment;
using Corvanith::Lite::Utils::SaveMode;

SaveKeyEnvironment Fake(std::map<std::string, std::string> values) {
    return [values](const char* name) -> std::optional<std::string> {
        auto it = values.find(name);
        if (it == values.end()) return std::nullopt;
        return it->second;
    };
}

using SaveKeySettingTest = SaveStoreFixture;

TEST_F(SaveKeySettingTest, TheDefaultIsSevenDecimalDigits) {
    const std::string key = DefaultSaveKey();
    EXPECT_EQ(key.size(), 7u);
    EXPECT_EQ(key.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_NE(key[0], '0');
}

TEST_F(SaveKeySettingTest, ResolvesInPrecedenceOrder) {
    WriteFile(folder / "key", "from-file\n");
    WriteFile(folder / "empty", "");
    const std::string file = (folder / "key").string();
    const std::tuple<const char*, std::map<std::string, std::string>, std::string> cases[] = {
        {"nothing set", {}, DefaultSaveKey()},
        {"variable", {{"STACKWORKS_SAVE_KEY", "from-env"}}, "from-env"},
        {"variable wins over file",
         {{"STACKWORKS_SAVE_KEY", "from-env"}, {"STACKWORKS_SAVE_KEY_FILE", file}},
         "from-env"},
        {"empty variable skipped", {{"STACKWORKS_SAVE_KEY", ""}, {"STACKWORKS_SAVE_KEY_FILE", file}}, "from-file"},
        {"file, line break dropped", {{"STACKWORKS_SAVE_KEY_FILE", file}}, "from-file"},
        {"missing file", {{"STACKWORKS_SAVE_KEY_FILE", (folder / "nope").string()}}, DefaultSaveKey()},
        {"empty file", {{"STACKWORKS_SAVE_KEY_FILE", (folder / "empty").string()}}, DefaultSaveKey()},
    };
    for (const auto& [name, env, expected] : cases) {
        engine::ScopedLogCapture log;
        EXPECT_EQ(ResolveSaveKey(Fake(env)), expected) << name;
        EXPECT_FALSE(log.Contains(expected) && expected != DefaultSaveKey()) << name;
    }
}

TEST_F(SaveKeySettingTest, AHashVerifiesOnlyUnderItsKeyAndTheKeyIsNeverLogged) {
    const std::string secret = "s3cret-save-key";
    engine::ScopedLogCapture log;
    auto env = Env();
    env.hmacKey = secret;
    {
        Store store("SaveData", true, 1.0f, true, nullptr, env);
        store.SetValue("Money", 4, SaveMode::Force);
    }
    std::vector<bool> results;
    Store sameKey(
        "SaveData", true, 1.0f, true, [&](bool v) { results.push_back(v); }, env);
    Store builtIn(
        "SaveData", true, 1.0f, true, [&](bool v) { results.push_back(v); }, Env());
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_FALSE(log.Contains(secret));
    EXPECT_EQ(ReadFile(SaveFile()).find(secret), std::string::npos);
    EXPECT_EQ(ReadFile(HashFile()).find(secret), std::string::npos);
}

}  // namespace
}  // namespace savetest
