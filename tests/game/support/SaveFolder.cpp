/*
 * Gives each test its own data folder and reads or writes the save file in it, where every value
 * is JSON text inside a JSON string.
 */
#include "game/support/SaveFolder.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "support/TestFiles.h"

namespace gametest {
namespace fs = std::filesystem;

namespace {
fs::path SaveFile(const fs::path& folder) { return folder / "SaveData"; }
}  // namespace

fs::path FreshDataFolder() {
    // Needs a running test: outside one, current_test_info returns null.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return testfiles::FreshFolder("game-tests", std::string(test->test_suite_name()) + "." + test->name());
}

std::string SaveFileText(const fs::path& folder) { return testfiles::ReadFile(SaveFile(folder)); }

std::optional<nlohmann::json> SavedValue(const fs::path& folder, const std::string& key) {
    // Parsing without exceptions turns missing or broken text into a discarded value, which is no
    // object and so gives nullopt.
    const nlohmann::json file = nlohmann::json::parse(SaveFileText(folder), nullptr, false);
    if (!file.is_object() || !file.contains(key) || !file[key].is_string()) return std::nullopt;
    return nlohmann::json::parse(file[key].get<std::string>(), nullptr, false);
}

void WriteSaveFile(const fs::path& folder, const std::map<std::string, std::string>& entries) {
    nlohmann::json file = nlohmann::json::object();
    // The text is stored as a string, so 5 is written as "5".
    for (const auto& [key, text] : entries) file[key] = text;
    std::ofstream(SaveFile(folder), std::ios::binary | std::ios::trunc) << file.dump();
}

}  // namespace gametest
