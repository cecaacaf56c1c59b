#pragma once
// The analytics service's SDK as this build has it: a local recorder with the SDK's calls
// (initialise, custom user id, progression and design events). Each call becomes one JSON line
// in "AnalyticsEvents.jsonl" in the data folder; nothing goes over the network. The keys come
// from the analytics settings and are never logged or written: a line tells only whether a
// key was given, its length and a short prefix of its SHA-256.

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "analytics/Platform.h"
#include "analytics/ServiceProgression.h"

namespace Corvanith::Analytics {

class AnalyticsSettings;

class AnalyticsService {
public:
    // The file the calls are recorded in, inside the data folder.
    static constexpr const char* EventsFileName = "AnalyticsEvents.jsonl";
    // The platform whose keys the service reads: the desktop build stands in for the Android one.
    static constexpr Platform KeysPlatform = Platform::Android;

    // Records into `folder` (the live engine's data folder when absent, looked up at each call)
    // with the keys of `settings` (the loaded analytics settings when null).
    explicit AnalyticsService(std::optional<std::filesystem::path> folder = std::nullopt,
                              const AnalyticsSettings* settings = nullptr);

    // The service the game uses.
    static AnalyticsService& Shared();

    // Sets the user id sent with later events ("" clears it).
    void SetCustomId(const std::string& customUserId);
    // Starts the service with the configured keys.
    void Initialize();
    // Records a progression event, without or with a score.
    void AddProgressionEvent(ServiceProgression status, const std::string& progression);
    void AddProgressionEvent(ServiceProgression status, const std::string& progression, int score);
    // Records a design event, without or with a value.
    void AddDesignEvent(const std::string& eventId);
    void AddDesignEvent(const std::string& eventId, float value);

    // Whether Initialize has run.
    bool IsInitialized() const { return initialized_; }
    // Where the calls are recorded now.
    std::filesystem::path EventsFile() const;

private:
    void Record(nlohmann::json line);

    std::optional<std::filesystem::path> folder_;
    const AnalyticsSettings* settings_;
    std::string customId_;
    bool initialized_ = false;
    bool writeFailureLogged_ = false;
};

}  // namespace Corvanith::Analytics
