// The settings through the game binary: changed on the panel by a script's clicks, they are
// in the next run's dump; a broken settings file is reported on the next start, the game runs
// on the defaults for what is bad, and the saves in the data folder stay byte for byte as
// they were; opening and closing the panel leaves the game's state as it would have been.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "app/support/RunGame.h"
#include "app/support/ShippedScripts.h"

namespace {

namespace fs = std::filesystem;

// Points the game's config folder somewhere for the test's length.
class ScopedConfigFolder {
public:
    explicit ScopedConfigFolder(const std::string& folder) {
        if (const char* old = std::getenv(kName)) old_ = old;
        ::setenv(kName, folder.c_str(), 1);
    }
    ~ScopedConfigFolder() { old_ ? ::setenv(kName, old_->c_str(), 1) : ::unsetenv(kName); }

private:
    static constexpr const char* kName = "STACKWORKS_CONFIG_DIR";
    std::optional<std::string> old_;
};

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The save files of a data folder with their bytes.
std::map<std::string, std::string> Saves(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("SaveData"))
            files[entry.path().filename()] = Read(entry.path());
    return files;
}

// The last dump line of a run that must have worked.
nlohmann::json LastDump(const testsupport::GameRun& run) {
    EXPECT_EQ(run.status, 0) << run.err;
    const auto lines = testsupport::DumpLines(run.out);
    return lines.empty() ? nlohmann::json::object() : lines.back();
}

testsupport::GameRun Play(const std::string& data, const std::string& script) {
    return testsupport::RunGame({"--headless", "--data-dir", data, "--script", "-"}, script);
}

// The text of the active labels and buttons named `name`, in drawing order.
std::vector<std::string> Texts(const nlohmann::json& dump, const char* member, const std::string& name) {
    std::vector<std::string> texts;
    for (const auto& entry : dump[member])
        if (entry["name"] == name) texts.push_back(entry["text"]);
    return texts;
}

constexpr const char* kToMain = "wait 5\n";

TEST(AppSettingsRestart, ValuesChangedOnThePanelAreThereAfterARestart) {
    const std::string config = testsupport::FreshFolder("settings-restart-config");
    ScopedConfigFolder scoped(config);
    const std::string data = testsupport::FreshFolder("settings-restart-data");
    const nlohmann::json first =
        LastDump(Play(data, std::string(kToMain) + "click Settings Button\n"
                                                   "click Music/Up\nclick Music/Up\n"
                                                   "click Effects/Down\n"
                                                   "click Mute/Toggle\n"
                                                   "click Full Screen/Toggle\n"
                                                   "click Frame Rate/Toggle\nclick Frame Rate/Toggle\n"
                                                   "click Close Settings\n"
                                                   "dump\nquit\n"));
    const nlohmann::json changed = {
        {"musicVolume", 0.8}, {"effectsVolume", 0.7}, {"muted", true}, {"fullscreen", true}, {"frameRateCap", 0}};
    EXPECT_EQ(first["settings"], changed);
    EXPECT_TRUE(Texts(first, "labels", "Value").empty()) << "the panel closed";

    // Started from another working folder: the config folder is found the same way.
    const fs::path previous = fs::current_path();
    fs::current_path(testsupport::FreshFolder("settings-restart-cwd"));
    const nlohmann::json second = LastDump(Play(data, std::string(kToMain) + "dump\nclick Settings Button\ndump\n"));
    fs::current_path(previous);
    EXPECT_EQ(second["settings"], changed);
    const auto lines = testsupport::DumpLines(Play(data, std::string(kToMain) + "click Settings Button\ndump\n").out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(Texts(lines.back(), "labels", "Value"), (std::vector<std::string>{"80%", "70%"}));
    EXPECT_EQ(Texts(lines.back(), "buttons", "Toggle"), (std::vector<std::string>{"ON", "ON", "UNLIMITED"}));
}

TEST(AppSettingsRestart, ABrokenFileIsReportedAndTheSavesAreLeftAlone) {
    const std::string config = testsupport::FreshFolder("settings-broken-config");
    ScopedConfigFolder scoped(config);
    const std::string data = testsupport::FreshFolder("settings-broken-data");
    // A run that plays far enough to leave saves behind.
    const testsupport::GameRun played = testsupport::PlayShippedScript("tutorial", data);
    ASSERT_EQ(played.status, 0) << played.err;
    const auto saves = Saves(data);
    ASSERT_FALSE(saves.empty());

    const std::string broken = R"({"musicVolume": 0.3, "muted": "yes", "frameRateCap": 45})";
    std::ofstream(fs::path(config) / "settings.json") << broken;
    const testsupport::GameRun run = Play(data, "wait 2\ndump\nquit\n");
    const nlohmann::json dump = LastDump(run);
    EXPECT_NE(run.err.find("settings file '" + config + "/settings.json'"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("muted is \"yes\""), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("frameRateCap 45"), std::string::npos) << run.err;
    const nlohmann::json kept = {
        {"musicVolume", 0.3}, {"effectsVolume", 0.8}, {"muted", false}, {"fullscreen", false}, {"frameRateCap", 60}};
    EXPECT_EQ(dump["settings"], kept);
    std::vector<std::string> keptCopies;
    for (const auto& entry : fs::directory_iterator(config))
        if (entry.path().filename().string().rfind("settings.json.corrupt-", 0) == 0)
            keptCopies.push_back(Read(entry.path()));
    EXPECT_EQ(keptCopies, std::vector<std::string>{broken}) << "the broken file is kept aside once, as it was";
    EXPECT_EQ(Saves(data), saves);
    // The file written in its place starts the next run without a word.
    const testsupport::GameRun next = Play(data, "wait 2\ndump\nquit\n");
    EXPECT_EQ(LastDump(next)["settings"], kept);
    EXPECT_EQ(next.err.find("settings file"), std::string::npos) << next.err;
}

TEST(AppSettingsRestart, OpeningThePanelLeavesTheGameAsItIs) {
    ScopedConfigFolder scoped(testsupport::FreshFolder("settings-open-config"));
    const std::string walk = "move -6 2.8\n";
    nlohmann::json plain =
        LastDump(Play(testsupport::FreshFolder("settings-open-a"), kToMain + walk + "wait 2\ndump\n"));
    nlohmann::json opened =
        LastDump(Play(testsupport::FreshFolder("settings-open-b"), kToMain + std::string("click Settings Button\n") +
                                                                       walk + "wait 2\nclick Settings Button\ndump\n"));
    // Only what the panel itself shows differs while it is open.
    for (const char* shown : {"buttons", "labels"}) {
        plain.erase(shown);
        opened.erase(shown);
    }
    EXPECT_EQ(opened, plain);
}

}  // namespace
