#pragma once
// The anonymous analytics user id: a SHA-256 of the device identifier, kept in the store
// "Analytics" (no hash, no cooldown) so it stays the same across launches.

#include <functional>
#include <string>

#include "framework/save/SaveSystemJson.h"

namespace Corvanith::Analytics {

class UserIdManager {
public:
    // Gives the device's unique identifier.
    using DeviceIdSource = std::function<std::string()>;

    // Opens the "Analytics" store in the environment's folder; the device id defaults to the engine's.
    explicit UserIdManager(Lite::Utils::SaveEnvironment environment = Lite::Utils::SaveEnvironment::Default(),
                           DeviceIdSource deviceId = {});

    // The stored id, or the hash of the device id when none is stored; stored again on every call.
    std::string GetUserId();

private:
    static constexpr const char* _userIdKey = "userId";

    Lite::Utils::SaveSystemJson _saveSystem;
    DeviceIdSource deviceId_;
};

}  // namespace Corvanith::Analytics
