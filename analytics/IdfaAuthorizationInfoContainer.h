#pragma once
// The tracking-permission texts an iOS build declares ("Corvanith/IdfaAuthorizationInfoContainer"):
// the prompt's usage description and the ad-network attribution ids.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"

namespace Corvanith::Analytics {

class IdfaAuthorizationInfoContainer : public engine::DataAsset {
public:
    // Where the asset is loaded from.
    static constexpr const char* SettingsPath = "Corvanith/IdfaAuthorizationInfoContainer";

    static void Describe(auto& type) {
        type.Field("_userTrackingUsageDescription", &IdfaAuthorizationInfoContainer::_userTrackingUsageDescription);
        type.Field("_skadNetworkIds", &IdfaAuthorizationInfoContainer::_skadNetworkIds);
    }

    // The loaded asset, or an in-memory one with the defaults (logged) when there is none.
    static const IdfaAuthorizationInfoContainer& Instance();
    // Forgets the kept instance (tests).
    static void ResetInstance();

    // The text of the tracking-permission prompt.
    const std::string& UserTrackingUsageDescription() const { return _userTrackingUsageDescription; }
    // The ad-network attribution ids.
    const std::vector<std::string>& SkadNetworkIds() const { return _skadNetworkIds; }

private:
    static std::shared_ptr<const IdfaAuthorizationInfoContainer> GetOrCreateInstance();

    std::string _userTrackingUsageDescription =
        "Your data may be used by our team and our partners for personalized advertising and analytics purposes.";
    std::vector<std::string> _skadNetworkIds{"v9wttpbfk9.skadnetwork", "n38lu8286q.skadnetwork"};

    static inline std::shared_ptr<const IdfaAuthorizationInfoContainer> _instance;
};

}  // namespace Corvanith::Analytics
