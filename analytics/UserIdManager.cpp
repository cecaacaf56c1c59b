#include "analytics/UserIdManager.h"

#include "analytics/SHA256Util.h"
#include "engine/log/Log.h"
#include "engine/platform/DeviceId.h"

namespace Corvanith::Analytics {
namespace {

// A stored id that is null, not a string or empty is as good as none: the device yields the
// same id again, so it is rebuilt instead of failing.
std::optional<std::string> StoredId(const Lite::Utils::ISaveSystem& store, const char* key) {
    if (!store.HasKey(key)) return std::nullopt;
    try {
        std::optional<std::string> id = store.GetValue<std::string>(key, std::nullopt);
        if (id && !id->empty()) return id;
    } catch (const std::exception&) {
    }
    engine::Log::Warning(std::string("CORVANITH ANALYTICS: The saved user id is not usable; it is derived again"));
    return std::nullopt;
}

}  // namespace

UserIdManager::UserIdManager(Lite::Utils::SaveEnvironment environment, DeviceIdSource deviceId)
    : _saveSystem("Analytics", false, 1.0f, false, nullptr, std::move(environment)),
      deviceId_(deviceId ? std::move(deviceId) : DeviceIdSource(engine::DeviceIdentifier)) {}

std::string UserIdManager::GetUserId() {
    std::optional<std::string> stored = StoredId(_saveSystem, _userIdKey);
    std::string id = stored ? *stored : SHA256Util::Hash(deviceId_());
    try {
        _saveSystem.SetValue<std::string>(_userIdKey, id, Lite::Utils::SaveMode::Normal);
    } catch (const Lite::Utils::SaveWriteError&) {
        // Already logged by the store; the id is still good for this run.
    }
    return id;
}

}  // namespace Corvanith::Analytics
