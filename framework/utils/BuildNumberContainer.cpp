/*
 * Loads the build number asset on first use and hands out the same shared container afterwards,
 * until the cache is reset.
 */
#include "framework/utils/BuildNumberContainer.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"

namespace Corvanith::Lite::Utils {

std::shared_ptr<BuildNumberContainer>& BuildNumberContainer::Cached() {
    static std::shared_ptr<BuildNumberContainer> instance;
    return instance;
}

std::shared_ptr<BuildNumberContainer> BuildNumberContainer::Instance() {
    auto& cached = Cached();
    if (cached) return cached;
    cached = engine::Engine::Current().assets().Load<BuildNumberContainer>("Corvanith/BuildNumber");
    if (!cached) {
        engine::Log::Info("CORVANITH LITE: There's no build number container. Creating a new one.");
        // The default container is cached too, so an asset that appears later is not picked up
        // until ResetInstance.
        cached = std::make_shared<BuildNumberContainer>();
    }
    return cached;
}

}  // namespace Corvanith::Lite::Utils
