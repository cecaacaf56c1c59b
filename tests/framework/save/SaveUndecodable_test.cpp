// Saved values that do not convert to the type the game reads them as: the key and the value
// are logged, the rest of the file loads, and the file is kept aside before a write replaces it.

#include <gtest/gtest.h>

#include <array>
#include <map>

#include "engine/log/ScopedLogCapture.h"
#include "framework/save/CorruptSaveKeeper.h"
#include "framework/save/SaveFileFormat.h"
#include "framework/save/SaveStoreFixture.h"

namespace savetest {
namespace {

using Corvanith::Lite::Utils::CorruptCopyName;
using Corvanith::Lite::Utils::SaveMode;
using engine::LogLevel;
namespace fs = std::filesystem;

// Three states, as the level's saved states are: a number outside them is no state.
enum class Phase : int { Hidden = 0, Shown = 1, Done = 2 };
constexpr auto EnumNames(Phase) {
    using engine::EnumName;
    return std::array{EnumName{"Hidden", Phase::Hidden}, EnumName{"Shown", Phase::Shown},
                      EnumName{"Done", Phase::Done}};
}

class SaveUndecodableTest : public SaveStoreFixture {
protected:
    fs::path Copy(int n) const { return CorruptCopyName(SaveFile(), FixedWallTime(), n); }
};

TEST_F(SaveUndecodableTest, AValueThatDoesNotConvertIsLoggedAndTheFileKeptBeforeTheWrite) {
    const char* values[] = {"1e99", "2147483648", "1.5", "NaN", R"(\"12\")", "-2147483649"};
    for (const char* value : values) {
        SCOPED_TRACE(value);
        fs::remove_all(folder);
        fs::create_directories(folder);
        const std::string bytes = std::string(R"({"Money":")") + value + R"(","Other":"3"})";
        WriteFile(SaveFile(), bytes);

        engine::ScopedLogCapture log;
        auto store = OpenGame();
        EXPECT_EQ(store->GetValue("Money", 0), 0);
        EXPECT_EQ(store->GetValue("Money", 0), 0);
        EXPECT_EQ(store->GetValue("Other", 0), 3) << "the rest loads";
        const std::string said = "The saved value of \"Money\" in '" + SaveFile().string() + "' is not a valid int: ";
        EXPECT_TRUE(log.Contains(said + *Corvanith::Lite::Utils::ParseSaveFile(bytes)->Find("Money"), LogLevel::Error));
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "each key is told once";
        EXPECT_FALSE(fs::exists(Copy(1))) << "nothing is copied while nothing is written";

        store->SetValue("Other", 4, SaveMode::Force);
        EXPECT_EQ(ReadFile(Copy(1)), bytes) << "the file was kept before the write replaced it";
        EXPECT_TRUE(log.Contains("kept as '" + Copy(1).string() + "'", LogLevel::Error));
        EXPECT_EQ(FileJson(SaveFile())["Other"], "4");
        EXPECT_FALSE(FileJson(SaveFile()).contains("Money")) << "the copy holds it; later files do not";

        store->SetValue("Other", 5, SaveMode::Force);
        auto again = OpenGame();
        EXPECT_EQ(again->GetValue("Money", 0), 0);
        again->SetValue("Other", 6, SaveMode::Force);
        EXPECT_FALSE(fs::exists(Copy(2))) << "one copy per bad file, not one per write or start";
    }
}

TEST_F(SaveUndecodableTest, AValueTheGameSetsAgainIsKeptAndWritten) {
    const std::string bytes = R"({"Money":"1.5","statTiers":"{\"belt\":\"x\"}"})";
    WriteFile(SaveFile(), bytes);
    engine::ScopedLogCapture log;
    auto store = OpenGame();
    EXPECT_EQ(store->GetValue("Money", 0), 0);
    EXPECT_EQ(store->GetValue("statTiers", std::map<std::string, int>{}), (std::map<std::string, int>{}));
    EXPECT_TRUE(log.Contains("\"statTiers\"", LogLevel::Error));
    store->SetValue("Money", 7, SaveMode::Force);
    EXPECT_EQ(ReadFile(Copy(1)), bytes);
    EXPECT_EQ(FileJson(SaveFile())["Money"], "7") << "the new value is not dropped";
    EXPECT_FALSE(FileJson(SaveFile()).contains("statTiers"));
}

TEST_F(SaveUndecodableTest, TextsSetInMemoryAndNullsAreNotTheFilesFault) {
    WriteFile(SaveFile(), R"({"Gone":"null"})");
    engine::ScopedLogCapture log;
    auto store = OpenGame();
    EXPECT_EQ(store->GetValue("Gone", 9), 9);
    store->SetText("Money", "1.5", SaveMode::Skip, nullptr);
    EXPECT_EQ(store->GetValue("Money", 0), 0);
    store->SaveData(SaveMode::Force);
    EXPECT_FALSE(fs::exists(Copy(1)));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(FileJson(SaveFile())["Money"], "1.5");
}

// A hand-edited state outside its enumeration is refused like any value that does not convert:
// told with its key, the state map read as empty (every state its default), the file kept.
TEST_F(SaveUndecodableTest, AStateOutsideItsEnumerationIsNoState) {
    using States = std::map<std::string, Phase>;
    for (const char* states : {R"({\"a\":7})", R"({\"a\":1,\"b\":-1})"}) {
        SCOPED_TRACE(states);
        fs::remove_all(folder);
        fs::create_directories(folder);
        const std::string bytes = std::string(R"({"States":")") + states + R"(","Other":"3"})";
        WriteFile(SaveFile(), bytes);
        engine::ScopedLogCapture log;
        auto store = OpenGame();
        EXPECT_TRUE(store->GetValue("States", States{}).empty());
        EXPECT_EQ(store->GetValue("Other", 0), 3) << "the rest loads";
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        store->SetValue("Other", 4, SaveMode::Force);
        EXPECT_EQ(ReadFile(Copy(1)), bytes) << "the file was kept before the write replaced it";
    }
    // The states the enumeration names still load.
    fs::remove_all(folder);
    fs::create_directories(folder);
    WriteFile(SaveFile(), R"({"States":"{\"a\":2,\"b\":0}"})");
    EXPECT_EQ(OpenGame()->GetValue("States", States{}), (States{{"a", Phase::Done}, {"b", Phase::Hidden}}));
}

}  // namespace
}  // namespace savetest
