// Links planted where the store makes its own files (the temporary files, the hold of the old
// file, the copies of broken files): the store never writes through them, so another file
// cannot be overwritten by way of the save folder.

#include <gtest/gtest.h>

#include "engine/log/ScopedLogCapture.h"
#include "framework/save/CorruptSaveKeeper.h"
#include "framework/save/SaveStoreFixture.h"

namespace savetest {
namespace {

using Corvanith::Lite::Utils::CorruptCopyName;
using Corvanith::Lite::Utils::SaveMode;
namespace fs = std::filesystem;

using SaveLinksTest = SaveStoreFixture;

TEST_F(SaveLinksTest, ALinkPlantedAsAFileOfTheStoreIsNotWrittenThrough) {
    const char* planted[] = {"SaveData.tmp", "SaveData_hash.tmp", "SaveData.prev"};
    for (const char* name : planted) {
        SCOPED_TRACE(name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        const fs::path victim = folder / "victim";
        WriteFile(victim, "someone else's file");
        { OpenGame()->SetValue("Money", 1, SaveMode::Force); }
        fs::create_symlink(victim, folder / name);

        auto store = OpenGame();
        store->SetValue("Money", 2, SaveMode::Force);
        store->SetValue("Money", 3, SaveMode::Force);
        EXPECT_EQ(ReadFile(victim), "someone else's file");
        EXPECT_FALSE(fs::is_symlink(SaveFile()));
        EXPECT_FALSE(fs::is_symlink(HashFile()));
        EXPECT_EQ(OpenGame()->GetValue("Money", 0), 3);
        EXPECT_EQ(validity, std::vector<bool>{true});
    }
}

TEST_F(SaveLinksTest, ACopyNameThatIsTakenIsLeftAndTheNextNameUsed) {
    const fs::path victim = folder / "victim";
    WriteFile(victim, "someone else's file");
    fs::create_symlink(victim, CorruptCopyName(SaveFile(), FixedWallTime(), 1));
    WriteFile(SaveFile(), "broken");
    engine::ScopedLogCapture log;
    OpenGame()->SetValue("Money", 1, SaveMode::Force);
    EXPECT_EQ(ReadFile(victim), "someone else's file");
    EXPECT_EQ(ReadFile(CorruptCopyName(SaveFile(), FixedWallTime(), 2)), "broken");
}

}  // namespace
}  // namespace savetest
