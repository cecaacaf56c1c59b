// The save key is read once, when the game starts: a key file removed or rewritten between the
// start and the load of the level (which makes the save stores) neither stops the game nor
// hashes its saves with another key.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/GameSession.h"
#include "app/support/RunGame.h"
#include "app/support/ShippedScripts.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "framework/save/SaveEnvironment.h"
#include "framework/save/SaveSystemJson.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using Corvanith::Lite::Utils::SaveEnvironment;
using Corvanith::Lite::Utils::SaveSystemJson;

// Sets an environment variable for the test's length and gives back what it was.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) previous_ = old;
        Set(value);
    }
    ~ScopedVariable() { Set(previous_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void Set(const std::optional<std::string>& value) {
        if (value)
            ::setenv(name_, value->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    const char* name_;
    std::optional<std::string> previous_;
};

// Whether the save in `folder` verifies under `key`.
bool VerifiesUnder(const fs::path& folder, const std::string& key) {
    SaveEnvironment env = SaveEnvironment::InFolder(folder);
    env.hmacKey = key;
    std::optional<bool> valid;
    SaveSystemJson store(
        "SaveData", true, [&](bool v) { valid = v; }, env);
    return valid.value_or(false);
}

TEST(AppSaveKeyReadOnceTest, AKeyFileChangedAfterTheStartChangesNothing) {
    const std::string startKey = "the-key-read-at-start";
    const std::pair<const char*, std::function<void(const fs::path&)>> cases[] = {
        {"removed", [](const fs::path& file) { fs::remove(file); }},
        {"rewritten", [](const fs::path& file) { testfiles::WriteFile(file.string(), "another-key\n"); }},
        {"made a folder",
         [](const fs::path& file) {
             fs::remove(file);
             fs::create_directory(file);
         }},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        const fs::path data = testsupport::FreshFolder(std::string("save-key-once-") + name);
        const fs::path keyFile = data / "key";
        testfiles::WriteFile(keyFile.string(), startKey + "\n");
        {
            const ScopedVariable variable("STACKWORKS_SAVE_KEY", std::nullopt);
            const ScopedVariable file("STACKWORKS_SAVE_KEY_FILE", keyFile.string());
            app::Options options;
            options.headless = true;
            options.dataDir = data.string();
            options.assetsDir = testsupport::ShippedAssets();
            app::GameSession session(options);
            ASSERT_EQ(session.Start(), "");
            change(keyFile);
            EXPECT_NO_THROW(session.engine().RunFor(6.0, 1.0 / 60.0));  // past the splash, into the level
            ASSERT_NE(session.engine().scenes().GetActiveScene(), nullptr);
            EXPECT_EQ(session.engine().scenes().GetActiveScene()->name(), "Main");
        }
        EXPECT_TRUE(fs::exists(data / "SaveData"));
        EXPECT_TRUE(VerifiesUnder(data, startKey)) << "the level's store used another key than the one read at start";
    }
}

}  // namespace
