#pragma once
// The analytics settings asset ("Corvanith/AnalyticsSettings"): the analytics service's keys
// per platform, the social-network SDK's app id and the logging switch. "ignore" as a key
// means that there is no key for that platform.

#include <memory>
#include <string>

#include "analytics/Platform.h"
#include "engine/assets/DataAsset.h"

namespace Corvanith::Analytics {

class AnalyticsSettings : public engine::DataAsset {
public:
    // The key value meaning "no key for this platform".
    static constexpr const char* IgnoreKey = "ignore";
    // Where the asset is loaded from.
    static constexpr const char* SettingsPath = "Corvanith/AnalyticsSettings";

    static void Describe(auto& type) {
        type.Field("_serviceIosGameKey", &AnalyticsSettings::_serviceIosGameKey);
        type.Field("_serviceIosSecretKey", &AnalyticsSettings::_serviceIosSecretKey);
        type.Field("_serviceAndroidGameKey", &AnalyticsSettings::_serviceAndroidGameKey);
        type.Field("_serviceAndroidSecretKey", &AnalyticsSettings::_serviceAndroidSecretKey);
        type.Field("_socialAppId", &AnalyticsSettings::_socialAppId);
        type.Field("_loggingEnabled", &AnalyticsSettings::_loggingEnabled);
    }

    // The loaded asset, or an in-memory one with the defaults (logged) when there is none;
    // kept for the rest of the run.
    static const AnalyticsSettings& Instance();
    // Forgets the kept instance, so the next Instance() loads again (tests).
    static void ResetInstance();

    // The analytics game key for the platform; "" for "ignore" and for platforms without keys.
    std::string GetGameKey(Platform platform) const;
    // The analytics secret key for the platform, as GetGameKey.
    std::string GetSecretKey(Platform platform) const;
    // The social-network SDK's app id ("" when none is set).
    const std::string& SocialAppId() const { return _socialAppId; }
    // Whether analytics log lines are on.
    bool LoggingEnabled() const { return _loggingEnabled; }

private:
    static std::shared_ptr<const AnalyticsSettings> GetOrCreateInstance();

    std::string _serviceIosGameKey = IgnoreKey;
    std::string _serviceIosSecretKey = IgnoreKey;
    std::string _serviceAndroidGameKey = IgnoreKey;
    std::string _serviceAndroidSecretKey = IgnoreKey;
    std::string _socialAppId;
    bool _loggingEnabled = false;

    static inline std::shared_ptr<const AnalyticsSettings> _instance;
};

}  // namespace Corvanith::Analytics
