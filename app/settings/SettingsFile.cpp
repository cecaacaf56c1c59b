/*
 * Loads the settings from a JSON file and writes them back. Loading fills a set of defaults key by
 * key, remembers the keys it does not know and, when it finds faults, puts the file aside before
 * saving a repaired one. Saving adds the remembered keys to the new text, so Load belongs before
 * the first Save or those keys are dropped from the file. The first failure sets a flag that turns
 * saving off for the rest of the object's life.
 */
#include "app/settings/SettingsFile.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "framework/save/AtomicFileWriter.h"
#include "framework/save/CorruptSaveKeeper.h"
#include "framework/save/SaveErrors.h"

namespace app {
namespace {

using Corvanith::GameName::SettingsValues;
using Json = nlohmann::ordered_json;

// Two decimals are all the panel sets; a float written as it is would read 0.6000000238.
double Rounded(float volume) { return std::round(double(volume) * 100.0) / 100.0; }

// A fault leaves the target as it was, so the default already in it stands. Both 0 and 1 are
// accepted, and the range test is negated so that a NaN, which fails every comparison, would land
// among the faults.
void ReadVolume(const Json& value, const char* key, float& into, std::vector<std::string>& problems) {
    if (!value.is_number()) {
        problems.push_back(fmt::format("{} is {}, not a number", key, value.dump()));
    } else if (const double v = value.get<double>(); !(v >= 0.0 && v <= 1.0)) {
        problems.push_back(fmt::format("{} {} is not within 0..1", key, value.dump()));
    } else {
        into = static_cast<float>(v);
    }
}

// Strict about the type: 1 or the string "true" is a fault, not a flag.
void ReadFlag(const Json& value, const char* key, bool& into, std::vector<std::string>& problems) {
    if (!value.is_boolean()) {
        problems.push_back(fmt::format("{} is {}, not true or false", key, value.dump()));
    } else {
        into = value.get<bool>();
    }
}

// A number written as 60.0 is a floating-point value to the JSON library and is refused. The
// bounds are tested on the long long before it is narrowed, because 4294967356 would typically
// become 60 as an int and pass for a valid cap.
void ReadCap(const Json& value, int& into, std::vector<std::string>& problems) {
    if (!value.is_number_integer()) {
        problems.push_back(fmt::format("frameRateCap is {}, not a whole number", value.dump()));
    } else if (const auto cap = value.get<long long>();
               cap < 0 || cap > 1000 || !Corvanith::GameName::IsFrameRateCap(int(cap))) {
        problems.push_back(fmt::format("frameRateCap {} is not one of 30, 60, 120 or 0 (unlimited)", cap));
    } else {
        into = int(cap);
    }
}

std::string ReadAll(const std::filesystem::path& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets the fail bit on text and not on in, so it counts as readable here and is
    // later refused as not being JSON.
    ok = in.good() || in.eof();
    return text.str();
}

}  // namespace

SettingsRead ParseSettings(const std::string& text) {
    SettingsRead read;
    // The last argument turns exceptions off: broken text yields a discarded value, which the next
    // check catches.
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        read.problems.push_back("it is not JSON");
        return read;
    }
    if (!json.is_object()) {
        read.problems.push_back("it holds " + std::string(json.type_name()) + ", not an object");
        return read;
    }
    // Starts out with the defaults, and each reader touches only its own field. One bad value
    // therefore does not cost the others, and a missing key keeps its default without counting as
    // a fault.
    SettingsValues& v = read.values;
    for (const auto& [key, value] : json.items()) {
        if (key == "musicVolume")
            ReadVolume(value, "musicVolume", v.musicVolume, read.problems);
        else if (key == "effectsVolume")
            ReadVolume(value, "effectsVolume", v.effectsVolume, read.problems);
        else if (key == "muted")
            ReadFlag(value, "muted", v.muted, read.problems);
        else if (key == "fullscreen")
            ReadFlag(value, "fullscreen", v.fullscreen, read.problems);
        else if (key == "frameRateCap")
            ReadCap(value, v.frameRateCap, read.problems);
        else
            read.unknown[key] = value;
    }
    return read;
}

std::string SettingsText(const SettingsValues& values, const Json& unknown) {
    Json json = {{"musicVolume", Rounded(values.musicVolume)},
                 {"effectsVolume", Rounded(values.effectsVolume)},
                 {"muted", values.muted},
                 {"fullscreen", values.fullscreen},
                 {"frameRateCap", values.frameRateCap}};
    // Ordered JSON keeps the order of insertion, so these keys land after the five known ones.
    // What ParseSettings collects never includes a known key, so nothing set above is overwritten.
    for (const auto& [key, value] : unknown.items()) json[key] = value;
    return json.dump(2) + "\n";
}

SettingsFile::SettingsFile(std::filesystem::path folder, Corvanith::Lite::Utils::WriteFaultHook fault)
    : folder_(std::move(folder)), fault_(std::move(fault)) {}

SettingsValues SettingsFile::Load() {
    const std::filesystem::path path = Path();
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    // A missing file is no fault: nothing is logged and saving stays on, so the first Save creates
    // it.
    if (status.type() == std::filesystem::file_type::not_found) return {};
    if (std::filesystem::is_directory(status)) {
        FailOnce(fmt::format("settings file '{}' is a folder", path.string()));
        return {};
    }
    bool readable = false;
    const std::string text = ReadAll(path, readable);
    if (!readable) {
        // This also turns saving off, so a file that exists but could not be read is not replaced
        // by defaults later in the run.
        FailOnce(fmt::format("settings file '{}' cannot be read", path.string()));
        return {};
    }
    SettingsRead read = ParseSettings(text);
    // Has to be set before the Save below, which writes these keys back into the repaired file.
    unknown_ = std::move(read.unknown);
    if (read.problems.empty()) return read.values;
    std::string problems;
    for (const std::string& p : read.problems) problems += (problems.empty() ? "" : "; ") + p;
    // Kept as the save store keeps a broken save: under a dated name, never over an earlier copy.
    const Corvanith::Lite::Utils::KeptCopy kept = Corvanith::Lite::Utils::KeepFileAside(
        path, std::chrono::system_clock::now(), Corvanith::Lite::Utils::AtomicFileWriter(true, fault_));
    engine::Log::Warning(fmt::format("settings file '{}': {}; the defaults stand in for what is bad{}", path.string(),
                                     problems,
                                     kept.copy ? fmt::format(", the file is kept as '{}'", kept.copy->string())
                                               : fmt::format(", the file could not be kept: {}", kept.reason)));
    // Comes after the file was put aside, since it replaces what stands at the same path. The
    // result can be dropped: a failure logs itself, and the values read are used either way.
    Save(read.values);
    return read.values;
}

bool SettingsFile::Save(const SettingsValues& values) {
    // After one failure no further write is tried, and the caller gets false at once without
    // another log line.
    if (failed_) return false;
    std::error_code error;
    // A folder that already exists is not an error for this call, so it can run before each write.
    std::filesystem::create_directories(folder_, error);
    if (error) {
        FailOnce(fmt::format("cannot create the settings folder '{}': {}", folder_.string(), error.message()));
        return false;
    }
    // Only the writer's own error becomes a logged failure and false; any other exception passes
    // on to the caller.
    try {
        Corvanith::Lite::Utils::AtomicFileWriter(true, fault_).Replace(Path(), SettingsText(values, unknown_));
    } catch (const Corvanith::Lite::Utils::SaveWriteError& e) {
        FailOnce(fmt::format("settings file '{}' cannot be written: {}", Path().string(), e.what()));
        return false;
    }
    return true;
}

void SettingsFile::FailOnce(const std::string& why) {
    if (failed_) return;
    failed_ = true;
    engine::Log::Error(why + "; the settings are used but not kept after the game closes");
}

}  // namespace app
