// Broken catalogue files are refused with a message that says which file and which field.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneError.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/log/ScopedLogCapture.h"
#include "engine/loop/Engine.h"
#include "game/GameTypes.h"
#include "game/data/ItemDatabase.h"
#include "game/data/StatDatabase.h"

namespace {

// One broken asset and what its refusal must say; both tests below run once for each row.
struct BrokenFile {
    const char* asset;
    const char* field;    // the field path the message must name
    const char* problem;  // a part of the message that says what is wrong
};

class CatalogueFileErrors : public ::testing::TestWithParam<BrokenFile> {
protected:
    CatalogueFileErrors() {
        Corvanith::GameName::RegisterAllTypes(engine::TypeRegistry::Global());
        engine_.assets().SetRoot(STACKWORKS_TEST_FIXTURES "/catalogues");
    }
    // Declared before the engine, so it is built first and destroyed last and captures whatever
    // the engine logs in its whole life.
    engine::ScopedLogCapture log_;
    engine::Engine engine_;
};

TEST_P(CatalogueFileErrors, IsRefusedNamingFileAndField) {
    const BrokenFile& c = GetParam();
    try {
        engine_.assets().LoadAsset(c.asset);
        // Reached only if the load did not throw. An exception of another type isn't caught below
        // and fails the test as well.
        FAIL() << c.asset << " was accepted";
    } catch (const engine::SceneError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(std::string(c.asset) + ".json"), std::string::npos) << message;
        // The closing quote makes the path match in full: "Items[1].Value" would not be satisfied
        // by a message about a longer path that begins the same way.
        EXPECT_NE(message.find(std::string("field \"") + c.field + "\""), std::string::npos) << message;
        EXPECT_NE(message.find(c.problem), std::string::npos) << message;
    }
}

// LoadAsset throws, whereas the typed Load turns the same refusal into a null result and an error
// in the log, so its callers must check for null.
TEST_P(CatalogueFileErrors, TypedLoadLogsTheRefusalAndYieldsNothing) {
    const BrokenFile& c = GetParam();
    EXPECT_EQ(engine_.assets().Load<engine::DataAsset>(c.asset), nullptr);
    EXPECT_TRUE(log_.Contains(c.field, engine::LogLevel::Error));
}

// The asset name becomes the end of the test name, as in IsRefusedNamingFileAndField/BadItemValue,
// so it must be unique in this list and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, CatalogueFileErrors,
    ::testing::Values(BrokenFile{"BadItemValue", "Items[1].Value", "expected an integer"},
                      BrokenFile{"BadItemKind", "Items[0].ItemType", "expected one of Box, ProcessedBox"},
                      BrokenFile{"UnknownItemKindName", "Items[1].ItemType", "unknown name \"Crate\""},
                      BrokenFile{"BadSize", "Items[0].Size", "array of 3 numbers"},
                      BrokenFile{"MissingTemplate", "Items[0].staticTemplate", "templates/Nowhere"},
                      BrokenFile{"UnknownItemField", "Items[0].Price", "unknown field"},
                      BrokenFile{"BadTierCost", "Stats[0].UpgradeTiers[1].cost", "expected an integer"},
                      BrokenFile{"BadStatId", "Stats[0].StatId", "expected a string"}),
    [](const auto& info) { return std::string(info.param.asset); });

}  // namespace
