// settings.json: values survive a write and a read; a missing file gives the defaults and is
// not written until something changes; a broken file is reported once (file and fault named),
// kept aside byte for byte, and replaced by a good one holding its good values and the
// defaults for its bad ones; a folder in its place or a folder that cannot be made leaves the
// game on its settings in memory. Nothing else in the folder (saves beside it) is touched.
#include "app/settings/SettingsFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "app/settings/SettingsStore.h"
#include "app/support/RunGame.h"
#include "engine/log/ILogSink.h"
#include "engine/log/Log.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using Corvanith::GameName::Settings;
using Corvanith::GameName::SettingsValues;

class RecordingSink : public engine::ILogSink {
public:
    void Write(const engine::LogRecord& record) override { records.push_back(record); }
    std::vector<engine::LogRecord> records;
};

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Every file under `folder` with its bytes.
std::map<std::string, std::string> Contents(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = Read(entry.path());
    return files;
}

// The bytes of every broken settings file kept aside in `folder`, oldest name first.
std::vector<std::string> KeptCopies(const fs::path& folder) {
    std::vector<std::string> kept;
    for (const auto& [name, bytes] : Contents(folder))
        if (name.rfind("settings.json.corrupt-", 0) == 0) kept.push_back(bytes);
    return kept;
}

SettingsValues Changed() {
    SettingsValues v;
    v.musicVolume = 0.3f;
    v.effectsVolume = 1.0f;
    v.muted = true;
    v.fullscreen = true;
    v.frameRateCap = 0;
    return v;
}

class SettingsFileTest : public testing::Test {
protected:
    void SetUp() override { engine::Log::AddSink(sink_); }
    void TearDown() override { engine::Log::RemoveSink(sink_); }
    // The records at `level` or above.
    std::vector<engine::LogRecord> Reported() const {
        std::vector<engine::LogRecord> found;
        for (const auto& r : sink_->records)
            if (r.level >= engine::LogLevel::Warning) found.push_back(r);
        return found;
    }

    fs::path folder_ = testsupport::FreshFolder("settings-file");
    std::shared_ptr<RecordingSink> sink_ = std::make_shared<RecordingSink>();
};

TEST_F(SettingsFileTest, ValuesSurviveAWriteAndARead) {
    ASSERT_TRUE(SettingsFile(folder_).Save(Changed()));
    SettingsValues read = SettingsFile(folder_).Load();
    EXPECT_FLOAT_EQ(read.musicVolume, 0.3f);
    EXPECT_EQ(read, Changed());
    EXPECT_TRUE(Reported().empty());
    // Written as a person would: rounded volumes, no temporary file left behind.
    EXPECT_NE(Read(folder_ / "settings.json").find("\"musicVolume\": 0.3,"), std::string::npos);
    EXPECT_EQ(Contents(folder_).size(), 1u);
}

TEST_F(SettingsFileTest, AMissingFileGivesTheDefaultsAndIsNotWrittenUntilAChange) {
    const fs::path folder = folder_ / "not-yet";
    {
        SettingsStore store(folder);
        EXPECT_EQ(Settings::Shared().values(), SettingsValues{});
        EXPECT_FALSE(fs::exists(folder / "settings.json"));
        Settings::Shared().SetMuted(true);
    }
    EXPECT_TRUE(SettingsFile(folder).Load().muted);
    EXPECT_TRUE(Reported().empty());
    // The store's listener went with it: later changes do not reach the file.
    Settings::Shared().SetMuted(false);
    EXPECT_TRUE(SettingsFile(folder).Load().muted);
}

TEST_F(SettingsFileTest, UnknownKeysAreKeptThroughARewrite) {
    Write(folder_ / "settings.json", R"({"muted": true, "language": "fr", "keys": {"jump": "Space"}})");
    SettingsFile file(folder_);
    EXPECT_TRUE(file.Load().muted);
    ASSERT_TRUE(file.Save(Changed()));
    const auto json = nlohmann::json::parse(Read(folder_ / "settings.json"));
    EXPECT_EQ(json["language"], "fr");
    EXPECT_EQ(json["keys"]["jump"], "Space");
    EXPECT_TRUE(Reported().empty());
}

struct BrokenCase {
    const char* name;
    std::string text;
    // A piece of the warning that names the fault.
    const char* fault;
    // What survives of the file (the defaults stand in for the rest).
    SettingsValues expected;
};

SettingsValues With(void (*change)(SettingsValues&)) {
    SettingsValues v;
    change(v);
    return v;
}

TEST_F(SettingsFileTest, ABrokenFileIsReportedKeptAsideAndReplaced) {
    const BrokenCase cases[] = {
        {"not JSON", "{\"muted\": tru", "not JSON", {}},
        {"empty", "", "not JSON", {}},
        {"not an object", "[1, 2]", "array, not an object", {}},
        {"a volume of the wrong type", R"({"musicVolume": "loud", "muted": true})",
         "musicVolume is \"loud\", not a number", With([](SettingsValues& v) { v.muted = true; })},
        {"a volume out of range", R"({"effectsVolume": 1.5, "fullscreen": true})",
         "effectsVolume 1.5 is not within 0..1", With([](SettingsValues& v) { v.fullscreen = true; })},
        {"a flag of the wrong type", R"({"muted": 1, "musicVolume": 0.2})", "muted is 1, not true or false",
         With([](SettingsValues& v) { v.musicVolume = 0.2f; })},
        {"a cap not in the list", R"({"frameRateCap": 45})", "frameRateCap 45 is not one of", {}},
        {"a cap that is no whole number", R"({"frameRateCap": 60.5})", "frameRateCap is 60.5, not a whole number", {}},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = testsupport::FreshFolder("settings-broken");
        const fs::path path = folder / "settings.json";
        Write(path, c.text);
        // A save beside the settings, as when both folders are the same.
        Write(folder / "save.json", "{\"money\": 12}");
        Write(folder / "save.json.hash", "abc");
        sink_->records.clear();

        const SettingsValues read = SettingsFile(folder).Load();
        EXPECT_EQ(read, c.expected);
        const auto reported = Reported();
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_EQ(reported[0].level, engine::LogLevel::Warning);
        EXPECT_NE(reported[0].message.find(path.string()), std::string::npos) << reported[0].message;
        EXPECT_NE(reported[0].message.find(c.fault), std::string::npos) << reported[0].message;
        EXPECT_EQ(KeptCopies(folder), std::vector<std::string>{c.text});
        // The file written in its place reads back cleanly with the same values.
        EXPECT_TRUE(ParseSettings(Read(path)).problems.empty());
        EXPECT_EQ(SettingsFile(folder).Load(), c.expected);
        EXPECT_EQ(Read(folder / "save.json"), "{\"money\": 12}");
        EXPECT_EQ(Read(folder / "save.json.hash"), "abc");
        EXPECT_EQ(Contents(folder).size(), 4u);
    }
}

// A second broken file is kept beside the first copy, never over it.
TEST_F(SettingsFileTest, AnEarlierKeptCopyIsNeverReplaced) {
    Write(folder_ / "settings.json", "{\"muted\": tru");
    SettingsFile(folder_).Load();
    Write(folder_ / "settings.json", "[1]");
    SettingsFile(folder_).Load();
    std::vector<std::string> kept = KeptCopies(folder_);
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"[1]", "{\"muted\": tru"}));
}

TEST_F(SettingsFileTest, SeveralFaultsAreToldInOneWarning) {
    Write(folder_ / "settings.json", R"({"musicVolume": -0.5, "muted": "no", "frameRateCap": 30})");
    EXPECT_EQ(SettingsFile(folder_).Load().frameRateCap, 30);
    const auto reported = Reported();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].message.find("musicVolume -0.5"), std::string::npos) << reported[0].message;
    EXPECT_NE(reported[0].message.find("muted is \"no\""), std::string::npos) << reported[0].message;
}

TEST_F(SettingsFileTest, AFolderInPlaceOfTheFileLeavesTheSettingsInMemory) {
    fs::create_directories(folder_ / "settings.json" / "inside");
    SettingsFile file(folder_);
    EXPECT_EQ(file.Load(), SettingsValues{});
    EXPECT_FALSE(file.Save(Changed()));
    EXPECT_FALSE(file.Save(Changed()));
    const auto reported = Reported();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].level, engine::LogLevel::Error);
    EXPECT_NE(reported[0].message.find("is a folder"), std::string::npos) << reported[0].message;
    // The folder is the player's: left as it was.
    EXPECT_TRUE(fs::is_directory(folder_ / "settings.json" / "inside"));
}

TEST_F(SettingsFileTest, AFolderThatCannotBeWrittenIsReportedOnceAndTheGameGoesOn) {
    Write(folder_ / "plain-file", "x");
    const struct {
        const char* name;
        fs::path folder;
        Corvanith::Lite::Utils::WriteFaultHook fault;
        const char* said;
    } cases[] = {
        {"the folder cannot be made", folder_ / "plain-file" / "config", {}, "cannot create"},
        {"the disk is full", folder_ / "full",
         [](Corvanith::Lite::Utils::WriteStep step, const fs::path&) {
             return step == Corvanith::Lite::Utils::WriteStep::Write ? ENOSPC : 0;
         },
         "cannot be written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sink_->records.clear();
        SettingsStore store(c.folder, c.fault);
        Settings::Shared().SetMuted(true);
        Settings::Shared().StepMusic(1);
        // The game runs on what the player chose, in memory.
        EXPECT_TRUE(Settings::Shared().values().muted);
        const auto reported = Reported();
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_EQ(reported[0].level, engine::LogLevel::Error);
        EXPECT_NE(reported[0].message.find(c.said), std::string::npos) << reported[0].message;
        EXPECT_FALSE(fs::exists(c.folder / "settings.json"));
    }
    Settings::Shared().Set({});
}

}  // namespace
}  // namespace app
