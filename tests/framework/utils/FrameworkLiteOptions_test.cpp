// The framework's debug-console options: their order in the console, their values, and the
// save wipe with a given store, a store found through the service locator, or none.
#include <gtest/gtest.h>

#include <memory>

#include "engine/EngineTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/log/ScopedLogCapture.h"
#include "engine/loop/Engine.h"
#include "engine/platform/AppVersion.h"
#include "framework/FrameworkTypes.h"
#include "framework/antipattern/ServiceLocator.h"
#include "framework/save/SaveStoreFixture.h"
#include "framework/utils/BuildNumberContainer.h"
#include "framework/utils/FrameworkLiteOptions.h"

namespace {

using Corvanith::Lite::AntiPattern::ServiceLocator;
using Corvanith::Lite::Utils::FrameworkLiteOptions;
using Corvanith::Lite::Utils::ISaveSystem;
using Corvanith::Lite::Utils::SaveMode;

// Checks the debug options that FrameworkLiteOptions adds to an engine::DebugOptions list, and the
// save wipe behind one of them. The first tests fill a local list and read it back by order, by
// name and by value. The wipe tests save through a store, call RemoveAllSavedData, then look at
// the store and its file. The options and the locator keep state between calls, so the wipe
// fixture clears both around each test.
std::vector<std::string> ListedNames(const engine::DebugOptions& options) {
    std::vector<std::string> names;
    for (const engine::DebugOption* option : options.Listed()) names.push_back(option->name);
    return names;
}

TEST(FrameworkLiteOptionsTest, ListsByCategoryThenSortValueThenTheOrderAdded) {
    engine::DebugOptions options;
    // Added first, but its category sorts after the framework's.
    options.Add({"Zoom", "Camera Tools", -5, [] { return nlohmann::json(1); }, {}});
    FrameworkLiteOptions::AddTo(options);
    // With sort value 1 and added last, this lands after BuildNumber and before
    // RemoveAllSavedData. Ties fall to the order added, so BuildNumber's value may be 1 or lower,
    // while RemoveAllSavedData's must be above 1.
    options.Add({"Between", FrameworkLiteOptions::kCategory, 1, {}, [] {}});
    EXPECT_EQ(ListedNames(options),
              (std::vector<std::string>{"Zoom", "VersionNumber", "BuildNumber", "Between", "RemoveAllSavedData"}));
    for (const char* name : {"VersionNumber", "BuildNumber", "RemoveAllSavedData"})
        EXPECT_EQ(options.Find(name)->category, "Framework Lite Utils") << name;
    EXPECT_FALSE(options.Find("VersionNumber")->IsAction());
    EXPECT_FALSE(options.Find("BuildNumber")->IsAction());
    EXPECT_TRUE(options.Find("RemoveAllSavedData")->IsAction());
}

TEST(FrameworkLiteOptionsTest, ASecondOptionOfTheSameNameIsRefused) {
    engine::ScopedLogCapture log;
    engine::DebugOptions options;
    FrameworkLiteOptions::AddTo(options);
    options.Add({"BuildNumber", "Other", 9, [] { return nlohmann::json("other"); }, {}});
    EXPECT_EQ(options.Find("BuildNumber")->category, "Framework Lite Utils");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_EQ(options.Find("Nope"), nullptr);
}

TEST(FrameworkLiteOptionsTest, PropertiesReadTheVersionAndTheBuildNumberAsset) {
    engine::ScopedLogCapture log;
    engine::Engine engine;
    engine::RegisterEngineTypes(engine::TypeRegistry::Global());
    Corvanith::Lite::RegisterFrameworkTypes(engine::TypeRegistry::Global());
    engine.assets().SetRoot(STACKWORKS_TEST_FIXTURES "/framework");
    // The container stays cached once read, so one left by an earlier test would be returned in
    // place of the fixture's asset. The reset at the end keeps 417 from reaching later tests in
    // the same way.
    Corvanith::Lite::Utils::BuildNumberContainer::ResetInstance();
    engine::DebugOptions options;
    FrameworkLiteOptions::AddTo(options);
    EXPECT_EQ(options.Find("VersionNumber")->value(), std::string(engine::ApplicationVersion()));
    EXPECT_EQ(options.Find("BuildNumber")->value(), 417);
    Corvanith::Lite::Utils::BuildNumberContainer::ResetInstance();
}

// Clears the options and the locator before and after each test. The derived destructor runs
// before the base fixture's, so both have let go of the store by the time the base cleans up.
class FrameworkLiteWipeTest : public savetest::SaveStoreFixture {
protected:
    FrameworkLiteWipeTest() { Forget(); }
    ~FrameworkLiteWipeTest() override { Forget(); }
    static void Forget() {
        FrameworkLiteOptions::Reset();
        ServiceLocator::Instance().Clear();
    }
    // A store holding money, as the game leaves it.
    std::shared_ptr<ISaveSystem> StoreWithMoney() {
        std::shared_ptr<ISaveSystem> store = OpenGame();
        // Forced saves reach the file without a further save call: tests read these values back
        // through a second store right after this.
        store->SetValue("Money", 250, SaveMode::Force);
        store->SetValue("FTUECompleted", true, SaveMode::Force);
        return store;
    }
    void ExpectOnlyReservedKeys() {
        const auto file = FileJson(SaveFile());
        // The exact size catches any game key left behind, not just Money. A failed ASSERT leaves
        // only this helper, and the calling test goes on.
        ASSERT_EQ(file.size(), 2u) << file.dump();
        EXPECT_TRUE(file.contains("_timestamp"));
        EXPECT_EQ(file["_v"], "0");
    }
    engine::ScopedLogCapture log;
};

TEST_F(FrameworkLiteWipeTest, AGivenStoreIsWipedInMemoryAndOnDisk) {
    auto store = StoreWithMoney();
    FrameworkLiteOptions::AddFrameworkLiteDependencies(store);
    FrameworkLiteOptions::RemoveAllSavedData();
    EXPECT_FALSE(store->HasKey("Money"));
    EXPECT_EQ(store->GetValue<int>("Money", 0), 0);
    ExpectOnlyReservedKeys();
    EXPECT_FALSE(log.Contains("Save system not found"));
}

TEST_F(FrameworkLiteWipeTest, WithoutAnyStoreItWarnsAndDeletesNothing) {
    auto store = StoreWithMoney();  // exists, but nobody told the options about it
    FrameworkLiteOptions::RemoveAllSavedData();
    EXPECT_TRUE(log.Contains("Save system not found", engine::LogLevel::Warning));
    EXPECT_EQ(store->GetValue<int>("Money", 0), 250);
    // A new store reads the file, so this shows the disk copy untouched, while the line above
    // covers the one in memory.
    EXPECT_EQ(OpenGame()->GetValue<int>("Money", 0), 250);
}

TEST_F(FrameworkLiteWipeTest, TheLocatorsStoreIsLookedUpOnceAndWipedEachTime) {
    auto store = StoreWithMoney();
    ServiceLocator::Instance().RegisterService<ISaveSystem>(store);
    FrameworkLiteOptions::RemoveAllSavedData();
    ExpectOnlyReservedKeys();
    // Kept from the first lookup: the locator no longer has it.
    ServiceLocator::Instance().Clear();
    // Puts a key back into the file, or the second wipe would have nothing to remove and would
    // pass without doing its work.
    store->SetValue("Money", 5, SaveMode::Force);
    FrameworkLiteOptions::RemoveAllSavedData();
    EXPECT_FALSE(store->HasKey("Money"));
    ExpectOnlyReservedKeys();
    EXPECT_FALSE(log.Contains("not found"));
}

TEST_F(FrameworkLiteWipeTest, AStoreThatIsGoneIsNotWipedLater) {
    {
        auto store = StoreWithMoney();
        // The options must not keep the store alive. The block's end drops this test's pointer,
        // and an owning copy in the options would still wipe the 250 below.
        FrameworkLiteOptions::AddFrameworkLiteDependencies(store);
    }
    FrameworkLiteOptions::RemoveAllSavedData();
    EXPECT_TRUE(log.Contains("Save system not found", engine::LogLevel::Warning));
    EXPECT_EQ(OpenGame()->GetValue<int>("Money", 0), 250);
}

}  // namespace
