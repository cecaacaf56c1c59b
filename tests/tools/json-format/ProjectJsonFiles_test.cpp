// The layout over every JSON file the project keeps: the same data after formatting, and a
// formatted file formats to itself (real files nest templates, resources and tables the
// hand-written cases may not).
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "support/TestFiles.h"
#include "tools/json-format/JsonLayout.h"
#include "tools/json-format/StrictJsonParse.h"

namespace {

std::vector<std::filesystem::path> ProjectJsonFiles() {
    const std::filesystem::path fixtures = STACKWORKS_TEST_FIXTURES;
    const std::filesystem::path assets = fixtures.parent_path().parent_path() / "assets";
    std::vector<std::filesystem::path> files;
    for (const auto& root : {assets, fixtures})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
            if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    return files;
}

TEST(JsonFormatProjectFiles, FormattingKeepsTheDataAndIsStable) {
    const auto files = ProjectJsonFiles();
    ASSERT_GT(files.size(), 20u) << "the assets and fixtures folders were not found";
    for (const auto& file : files) {
        const std::string original = testfiles::ReadFile(file);
        const auto parsed = jsonformat::ParseStrictJson(original);
        if (!parsed.value) continue;  // broken on purpose; the format scripts name those files
        const std::string once = jsonformat::CanonicalLayout(*parsed.value);
        EXPECT_EQ(nlohmann::json::parse(once), nlohmann::json::parse(original)) << file;
        const auto reparsed = jsonformat::ParseStrictJson(once);
        ASSERT_TRUE(reparsed.value) << file << ": " << reparsed.error;
        EXPECT_EQ(jsonformat::CanonicalLayout(*reparsed.value), once) << file;
    }
}

}  // namespace
