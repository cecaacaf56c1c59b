/*
 * Fills a store's surroundings from the live engine when there is one and from platform fallbacks
 * otherwise; the clocks are kept as functions and asked at each use, while folder and key are
 * fixed when the environment is made.
 */
#include "framework/save/SaveEnvironment.h"

#include "engine/loop/Engine.h"
#include "engine/platform/DataFolder.h"
#include "framework/save/SaveKeySetting.h"

namespace Corvanith::Lite::Utils {
namespace {

// The first call sets the zero point and so returns about 0; the static start is initialised once
// even when threads race for it.
double MonotonicSinceFirstUse() {
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Asked at each call, so a store outliving its engine falls back instead of dangling.
double RealtimeSinceStartup() {
    if (engine::Engine* live = engine::Engine::TryCurrent()) return live->time().realtimeSinceStartup;
    return MonotonicSinceFirstUse();
}

std::filesystem::path DefaultFolder() {
    engine::Engine* live = engine::Engine::TryCurrent();
    if (live && !live->dataFolder().empty()) return live->dataFolder();
    return engine::ResolveDataFolder(std::nullopt);
}

}  // namespace

SaveEnvironment SaveEnvironment::InFolder(std::filesystem::path folder) {
    SaveEnvironment env;
    env.folder = std::move(folder);
    env.realtime = RealtimeSinceStartup;
    env.now = [] { return std::chrono::system_clock::now(); };
    env.hmacKey = CurrentSaveKey();
    return env;
}

SaveEnvironment SaveEnvironment::Default() { return InFolder(DefaultFolder()); }

}  // namespace Corvanith::Lite::Utils
