/*
 * Backs the debug console entries with static functions that share one weak reference to a save
 * store. The scene setup can supply that store; otherwise the wipe action finds it through the
 * service locator and remembers it for next time.
 */
#include "framework/utils/FrameworkLiteOptions.h"

#include "engine/log/Log.h"
#include "engine/platform/AppVersion.h"
#include "framework/antipattern/ServiceLocator.h"
#include "framework/utils/BuildNumberContainer.h"

namespace Corvanith::Lite::Utils {

std::weak_ptr<ISaveSystem>& FrameworkLiteOptions::SaveSystem() {
    static std::weak_ptr<ISaveSystem> saveSystem;
    return saveSystem;
}

void FrameworkLiteOptions::AddFrameworkLiteDependencies(const std::shared_ptr<ISaveSystem>& saveSystem) {
    SaveSystem() = saveSystem;
}

std::string FrameworkLiteOptions::VersionNumber() { return std::string(engine::ApplicationVersion()); }

int FrameworkLiteOptions::BuildNumber() { return BuildNumberContainer::Instance()->BuildNumber(); }

void FrameworkLiteOptions::RemoveAllSavedData() {
    std::shared_ptr<ISaveSystem> store = SaveSystem().lock();
    if (!store) {
        // Reached when no store was given or its owner has released it, since lock() then returns
        // null.
        AntiPattern::ServiceLocator::Instance().TryGetService<ISaveSystem>(store);
        SaveSystem() = store;
    }
    if (!store) {
        engine::Log::Warning("Save system not found");
        return;
    }
    try {
        // The local shared_ptr keeps the store alive for the whole wipe, even if its owner lets go
        // meanwhile.
        store->RemoveAllData();
    } catch (const SaveWriteError&) {  // logged by the store; the memory is wiped all the same
    }
}

void FrameworkLiteOptions::AddTo(engine::DebugOptions& options) {
    options.Add({"VersionNumber", kCategory, 0, [] { return nlohmann::json(VersionNumber()); }, {}});
    options.Add({"BuildNumber", kCategory, 0, [] { return nlohmann::json(BuildNumber()); }, {}});
    options.Add({"RemoveAllSavedData", kCategory, 2, {}, [] { RemoveAllSavedData(); }});
}

}  // namespace Corvanith::Lite::Utils
