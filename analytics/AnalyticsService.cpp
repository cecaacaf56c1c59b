/*
 * Turns each service call into one JSON object and appends it as a line to the events file. The
 * public calls build the object with its "call" name and fields, and Record adds the shared state,
 * whether Initialize has run and the current user id, before writing. Folder and settings are
 * looked up at use when the constructor got none, so the shared service can exist before an engine
 * does.
 */
#include "analytics/AnalyticsService.h"

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "analytics/AnalyticsSettings.h"
#include "analytics/SHA256Util.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/platform/DataFolder.h"

namespace Corvanith::Analytics {
namespace {

// Enough to tell two configured keys apart, far too little to recover one.
constexpr std::size_t FingerprintLength = 8;

// An empty key, which is also what "ignore" yields, is only marked as not given. A 32-character
// key gives length 32 and the first 8 of its 64 hash digits.
nlohmann::json DescribeKey(const std::string& key) {
    if (key.empty()) return {{"given", false}};
    return {
        {"given", true}, {"length", key.size()}, {"sha256Prefix", SHA256Util::Hash(key).substr(0, FingerprintLength)}};
}

const char* PlatformName(Platform platform) {
    switch (platform) {
        case Platform::Android: return "Android";
        case Platform::IPhone: return "IPhone";
        case Platform::LinuxDesktop: return "LinuxDesktop";
        case Platform::WindowsDesktop: return "WindowsDesktop";
        case Platform::MacDesktop: return "MacDesktop";
    }
    return "Unknown";
}

std::filesystem::path LiveDataFolder() {
    engine::Engine* live = engine::Engine::TryCurrent();
    // An engine with an empty data folder is passed over as if there were none.
    if (live && !live->dataFolder().empty()) return live->dataFolder();
    return engine::ResolveDataFolder(std::nullopt);
}

}  // namespace

const char* ProgressionName(ServiceProgression status) {
    switch (status) {
        case ServiceProgression::Start: return "Start";
        case ServiceProgression::Complete: return "Complete";
        case ServiceProgression::Fail: return "Fail";
        case ServiceProgression::Undefined: break;
    }
    return "Undefined";
}

AnalyticsService::AnalyticsService(std::optional<std::filesystem::path> folder, const AnalyticsSettings* settings)
    : folder_(std::move(folder)), settings_(settings) {}

AnalyticsService& AnalyticsService::Shared() {
    static AnalyticsService service;
    return service;
}

std::filesystem::path AnalyticsService::EventsFile() const {
    return (folder_ ? *folder_ : LiveDataFolder()) / EventsFileName;
}

void AnalyticsService::SetCustomId(const std::string& customUserId) {
    customId_ = customUserId;
    // The call's own line carries the id even when it is empty; Record adds it to later lines only
    // when it is not.
    Record({{"call", "setCustomId"}, {"userId", customUserId}});
}

void AnalyticsService::Initialize() {
    const AnalyticsSettings& settings = settings_ ? *settings_ : AnalyticsSettings::Instance();
    // Set before recording, so the initialize line itself already says initialized true, while
    // calls made earlier were written with false.
    initialized_ = true;
    Record({{"call", "initialize"},
            {"platform", PlatformName(KeysPlatform)},
            {"gameKey", DescribeKey(settings.GetGameKey(KeysPlatform))},
            {"secretKey", DescribeKey(settings.GetSecretKey(KeysPlatform))}});
}

void AnalyticsService::AddProgressionEvent(ServiceProgression status, const std::string& progression) {
    Record({{"call", "progression"},
            {"status", static_cast<int>(status)},
            {"statusName", ProgressionName(status)},
            {"progression", progression}});
}

void AnalyticsService::AddProgressionEvent(ServiceProgression status, const std::string& progression, int score) {
    Record({{"call", "progression"},
            {"status", static_cast<int>(status)},
            {"statusName", ProgressionName(status)},
            {"progression", progression},
            {"score", score}});
}

void AnalyticsService::AddDesignEvent(const std::string& eventId) {
    Record({{"call", "design"}, {"eventId", eventId}});
}

void AnalyticsService::AddDesignEvent(const std::string& eventId, float value) {
    // The float is stored as a double, so 0.1f is written as 0.10000000149011612.
    nlohmann::json line{{"call", "design"}, {"eventId", eventId}};
    // JSON has no NaN or infinities; such a value is kept as text rather than lost.
    if (std::isfinite(value))
        line["value"] = value;
    else
        line["value"] = std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    Record(std::move(line));
}

void AnalyticsService::Record(nlohmann::json line) {
    line["initialized"] = initialized_;
    if (!customId_.empty() && !line.contains("userId")) line["userId"] = customId_;
    const std::filesystem::path file = EventsFile();
    // Append mode keeps earlier lines, and binary mode keeps '\n' a single byte on every platform.
    std::ofstream out(file, std::ios::binary | std::ios::app);
    // Without indentation dump stays on one line, as line breaks inside texts are escaped; invalid
    // UTF-8 is replaced, where the default handler would throw.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Flushed before the check, since a failed write may show only once the buffer goes out; a
    // file that did not open fails the check too.
    out.flush();
    if (out) return;
    // Once per service: a folder that refuses one line refuses the next ones too.
    if (!writeFailureLogged_)
        engine::Log::Error("CORVANITH ANALYTICS: Could not record analytics events in '" + file.string() + "'");
    writeFailureLogged_ = true;
}

}  // namespace Corvanith::Analytics
