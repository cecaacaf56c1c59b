/*
 * Loads the settings asset on first use, keeps it in a static pointer and answers key lookups from
 * it. Without a live engine or a stored asset it falls back to an object with default values,
 * whose keys are all "ignore", so both getters return "" for every platform.
 */
#include "analytics/AnalyticsSettings.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"

namespace Corvanith::Analytics {
namespace {

std::string UnlessIgnored(const std::string& key) { return key == AnalyticsSettings::IgnoreKey ? std::string() : key; }

}  // namespace

const AnalyticsSettings& AnalyticsSettings::Instance() {
    if (!_instance) _instance = GetOrCreateInstance();
    return *_instance;
}

// References handed out by Instance() must not be used after this, as the object may be destroyed
// here.
void AnalyticsSettings::ResetInstance() { _instance.reset(); }

std::shared_ptr<const AnalyticsSettings> AnalyticsSettings::GetOrCreateInstance() {
    std::shared_ptr<const AnalyticsSettings> loaded;
    if (engine::Engine* live = engine::Engine::TryCurrent())
        loaded = live->assets().Load<AnalyticsSettings>(SettingsPath);
    if (loaded) return loaded;
    engine::Log::Info("CORVANITH ANALYTICS: There's no analytics settings. Creating a new one.");
    return std::make_shared<const AnalyticsSettings>();
}

std::string AnalyticsSettings::GetGameKey(Platform platform) const {
    switch (platform) {
        case Platform::Android: return UnlessIgnored(_serviceAndroidGameKey);
        case Platform::IPhone: return UnlessIgnored(_serviceIosGameKey);
        // The desktop platforms have no key fields and end up here.
        default: return {};
    }
}

std::string AnalyticsSettings::GetSecretKey(Platform platform) const {
    switch (platform) {
        case Platform::Android: return UnlessIgnored(_serviceAndroidSecretKey);
        case Platform::IPhone: return UnlessIgnored(_serviceIosSecretKey);
        default: return {};
    }
}

}  // namespace Corvanith::Analytics
