// The HMAC key setting: where it comes from, that it never reaches the log, and that the
// hash only verifies under the key it was written with.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <map>

#include "engine/log/ScopedLogCapture.h"
#include "framework/save/SaveEnvironment.h"
#include "framework/save/SaveKeySetting.h"
#include "framework/save/SaveStoreFixture.h"

namespace savetest {
namespace {

using Corvanith::Lite::Utils::CurrentSaveKey;
using Corvanith::Lite::Utils::DefaultSaveKey;
using Corvanith::Lite::Utils::ResolveSaveKey;
using Corvanith::Lite::Utils::SaveEnvironment;
using Corvanith::Lite::Utils::SaveKeyEnvironment;
using Corvanith::Lite::Utils::SaveKeyError;
using Corvanith::Lite::Utils::SaveKeyPin;
using Corvanith::Lite::Utils::SaveMode;

// Builds a lookup over a fixed map, so a case sees just the variables it lists and not those of
// the process. The lambda holds its own copy of the map and outlives the parameter. A name that is
// not in the map gives nullopt, while one mapped to "" gives an empty string, so unset and empty
// stay distinct.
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
    // Seven characters, digits only and no leading zero together mean a number from 1000000 to
    // 9999999.
    EXPECT_EQ(key.size(), 7u);
    EXPECT_EQ(key.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_NE(key[0], '0');
}

// The order is a variable with text in it, then the named key file, then the built-in key. The
// last row names a file that does not exist and still resolves, because a variable that is set
// settles the key first; without it the same file name would raise SaveKeyError.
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
        {"variable wins over a missing file",
         {{"STACKWORKS_SAVE_KEY", "from-env"}, {"STACKWORKS_SAVE_KEY_FILE", (folder / "nope").string()}},
         "from-env"},
    };
    for (const auto& [name, env, expected] : cases) {
        engine::ScopedLogCapture log;
        EXPECT_EQ(ResolveSaveKey(Fake(env)), expected) << name;
        // In the first row the expected key is the default, so the condition is false whatever the
        // log holds; in the other rows the resolved key must not appear in any captured line.
        EXPECT_FALSE(log.Contains(expected) && expected != DefaultSaveKey()) << name;
    }
}

// A key file that is named but cannot be had would hash every save with the built-in key, so
// that none verifies under the configured one: the game must not start.
TEST_F(SaveKeySettingTest, ANamedKeyFileThatCannotBeHadRefusesTheStart) {
    WriteFile(folder / "empty", "");
    // Once the line break is dropped nothing is left, so this file is refused with the same words
    // as one of zero bytes.
    WriteFile(folder / "line-break-only", "\n");
    std::filesystem::create_directory(folder / "folder");
    // Stops the test if the FIFO cannot be made, since its row would then meet a missing file.
    // Nothing ever opens the other end, so a plain blocking open for reading would hang here
    // instead of failing.
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    // "nope" is deliberately not created; the other names were made above.
    const std::pair<const char*, const char*> cases[] = {
        {"nope", "does not exist"},
        {"empty", "is empty"},
        {"line-break-only", "is empty"},
        {"folder", "could not be read (it is a folder, not a regular file)"},
        {"fifo", "could not be read (it is a FIFO, not a regular file)"},
    };
    for (const auto& [name, problem] : cases) {
        SCOPED_TRACE(name);
        const std::string file = (folder / name).string();
        try {
            (void)ResolveSaveKey(Fake({{"STACKWORKS_SAVE_KEY_FILE", file}}));
            ADD_FAILURE() << "the built-in key was used";
        } catch (const SaveKeyError& e) {
            EXPECT_EQ(std::string(e.what()), "CORVANITH LITE: The save key file '" + file +
                                                 "' named by STACKWORKS_SAVE_KEY_FILE " + problem +
                                                 "; the game does not start, as its saves would be hashed with the "
                                                 "wrong key");
        }
    }
}

// A pinned key is what every new store gets, whatever the setting says meanwhile; without a
// pin the setting is read again.
TEST_F(SaveKeySettingTest, APinnedKeyHoldsForTheStoresMadeWhileItLives) {
    std::optional<std::string> previous;
    // Copied into a string because the setenv calls below may invalidate the pointer getenv
    // returned.
    if (const char* value = std::getenv("STACKWORKS_SAVE_KEY")) previous = value;
    ::setenv("STACKWORKS_SAVE_KEY", "set-at-start", 1);
    // No pin may be alive at this point, or its key would come back instead of the variable's.
    EXPECT_EQ(CurrentSaveKey(), "set-at-start");
    {
        const SaveKeyPin outer("set-at-start");
        ::setenv("STACKWORKS_SAVE_KEY", "set-later", 1);
        // The variable already says "set-later", so this value can only come from the pin.
        EXPECT_EQ(SaveEnvironment::InFolder(folder).hmacKey, "set-at-start");
        {
            const SaveKeyPin inner("a-nested-run");
            // The newest pin wins, and when it goes the one around it holds again, so pins have to
            // end in the reverse order of their making.
            EXPECT_EQ(SaveEnvironment::InFolder(folder).hmacKey, "a-nested-run");
        }
        EXPECT_EQ(SaveEnvironment::InFolder(folder).hmacKey, "set-at-start");
    }
    // With both pins gone the variable is read afresh and gives its latest value, not the one
    // first pinned.
    EXPECT_EQ(SaveEnvironment::InFolder(folder).hmacKey, "set-later");
    // The environment belongs to the whole process, so later tests would see the change. A
    // variable that was unset is removed again rather than left empty.
    if (previous)
        ::setenv("STACKWORKS_SAVE_KEY", previous->c_str(), 1);
    else
        ::unsetenv("STACKWORKS_SAVE_KEY");
}

// What counts is the file the link leads to: a regular file is accepted here, where a folder or a
// FIFO under the same setting is refused.
TEST_F(SaveKeySettingTest, AKeyFileMayBeALinkTheUserMade) {
    WriteFile(folder / "secrets" / "key", "linked-key\n");
    std::filesystem::create_symlink(folder / "secrets" / "key", folder / "key");
    EXPECT_EQ(ResolveSaveKey(Fake({{"STACKWORKS_SAVE_KEY_FILE", (folder / "key").string()}})), "linked-key");
}

TEST_F(SaveKeySettingTest, AHashVerifiesOnlyUnderItsKeyAndTheKeyIsNeverLogged) {
    const std::string secret = "s3cret-save-key";
    engine::ScopedLogCapture log;
    auto env = Env();
    env.hmacKey = secret;
    {
        // The inner scope ends this store before the next two open its files.
        Store store("SaveData", true, 1.0f, true, nullptr, env);
        store.SetValue("Money", 4, SaveMode::Force);
    }
    std::vector<bool> results;
    Store sameKey(
        "SaveData", true, 1.0f, true, [&](bool v) { results.push_back(v); }, env);
    Store builtIn(
        "SaveData", true, 1.0f, true, [&](bool v) { results.push_back(v); }, Env());
    // Each constructor reports one check, in the order the stores are made: true under the key
    // that wrote the hash, false under the key of the fixture's own environment.
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    // The capture began before the first store, so it covers the write, the matching check and the
    // failed one.
    EXPECT_FALSE(log.Contains(secret));
    EXPECT_EQ(ReadFile(SaveFile()).find(secret), std::string::npos);
    EXPECT_EQ(ReadFile(HashFile()).find(secret), std::string::npos);
}

}  // namespace
}  // namespace savetest
