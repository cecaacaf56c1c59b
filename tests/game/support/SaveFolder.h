#pragma once
// Throwaway data folders for the game tests, and reading or forging the save file the game's
// store keeps in them ("SaveData": one JSON object of key to the value's JSON text).

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace gametest {

// A new empty folder, unique to this process and the running test.
std::filesystem::path FreshDataFolder();

// The save file's whole text ("" when it cannot be read).
std::string SaveFileText(const std::filesystem::path& folder);
// The value stored under `key`, parsed from its JSON text; nullopt when the key is absent.
std::optional<nlohmann::json> SavedValue(const std::filesystem::path& folder, const std::string& key);
// Writes a save file by hand (no hash file: the store reports it invalid but still reads it).
void WriteSaveFile(const std::filesystem::path& folder, const std::map<std::string, std::string>& entries);

}  // namespace gametest
