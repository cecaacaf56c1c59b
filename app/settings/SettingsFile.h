#pragma once
// settings.json in the config folder: read at start, replaced crash-safe (a flushed temporary
// file renamed over it) on every change. What is bad in a file (not JSON, not an object, a value
// of the wrong type or out of range) is logged once, naming the file and each fault; the good
// values are kept and the defaults stand in for the bad ones; the file is kept aside as the
// save store keeps a broken save ("settings.json.corrupt-YYYYMMDD-HHMMSS", never over an earlier
// copy) and a good one written in its place. Keys this version does not know
// are kept as they were. Nothing here touches the data folder or its saves.

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/save/WriteFaultHook.h"
#include "game/settings/Settings.h"

namespace app {

struct SettingsRead {
    Corvanith::GameName::SettingsValues values;
    // One entry per fault, e.g. "musicVolume 1.5 is not within 0..1"; empty for a good file.
    std::vector<std::string> problems;
    // The keys this version does not know, written back unchanged.
    nlohmann::ordered_json unknown = nlohmann::ordered_json::object();
};

// Reads a settings file's text.
SettingsRead ParseSettings(const std::string& text);
// The file's text for `values`, with the unknown keys after the known ones.
std::string SettingsText(const Corvanith::GameName::SettingsValues& values, const nlohmann::ordered_json& unknown);

class SettingsFile {
public:
    explicit SettingsFile(std::filesystem::path folder, Corvanith::Lite::Utils::WriteFaultHook fault = {});

    // The values from the file, defaults when it is missing; repairs a broken file (see above).
    Corvanith::GameName::SettingsValues Load();
    // Replaces the file; false when it cannot be written. The first failure is logged as an
    // error, later ones are not: the settings then last until the game closes.
    bool Save(const Corvanith::GameName::SettingsValues& values);

    std::filesystem::path Path() const { return folder_ / "settings.json"; }

private:
    void FailOnce(const std::string& why);

    std::filesystem::path folder_;
    Corvanith::Lite::Utils::WriteFaultHook fault_;
    nlohmann::ordered_json unknown_ = nlohmann::ordered_json::object();
    // Set once writing failed or cannot work (a folder stands where the file should be).
    bool failed_ = false;
};

}  // namespace app
