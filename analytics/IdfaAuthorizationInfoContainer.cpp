/*
 * Loads the tracking-permission asset on first use and keeps it in a static pointer; without a
 * live engine or a stored asset, an object with the default text and ids takes its place.
 */
#include "analytics/IdfaAuthorizationInfoContainer.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"

namespace Corvanith::Analytics {

const IdfaAuthorizationInfoContainer& IdfaAuthorizationInfoContainer::Instance() {
    // The fallback is kept as well, so an asset that becomes loadable later is seen only after
    // ResetInstance().
    if (!_instance) _instance = GetOrCreateInstance();
    return *_instance;
}

void IdfaAuthorizationInfoContainer::ResetInstance() { _instance.reset(); }

std::shared_ptr<const IdfaAuthorizationInfoContainer> IdfaAuthorizationInfoContainer::GetOrCreateInstance() {
    std::shared_ptr<const IdfaAuthorizationInfoContainer> loaded;
    if (engine::Engine* live = engine::Engine::TryCurrent())
        loaded = live->assets().Load<IdfaAuthorizationInfoContainer>(SettingsPath);
    if (loaded) return loaded;
    engine::Log::Info("CORVANITH ANALYTICS: There's no Idfa authorization info container. Creating a new one.");
    return std::make_shared<const IdfaAuthorizationInfoContainer>();
}

}  // namespace Corvanith::Analytics
