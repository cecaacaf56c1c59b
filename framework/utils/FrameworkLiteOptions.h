#pragma once
// The framework's entries in the debug console, in the category "Framework Lite Utils": the
// application's version, the build number, and an action that wipes the game's save store.

#include <memory>
#include <string>

#include "engine/debug/DebugOptions.h"
#include "framework/save/ISaveSystem.h"

namespace Corvanith::Lite::Utils {

class FrameworkLiteOptions {
public:
    static constexpr const char* kCategory = "Framework Lite Utils";

    // Gives RemoveAllSavedData the store to wipe. Held weakly: once the scene that owns the
    // store is gone, the option looks the store up again instead of wiping a stale one.
    static void AddFrameworkLiteDependencies(const std::shared_ptr<ISaveSystem>& saveSystem);
    // The application's version string.
    static std::string VersionNumber();
    // The build number of the build-number settings asset (0 without one).
    static int BuildNumber();
    // Wipes every saved key of the known store; without one, asks the service locator once,
    // and without any logs the warning "Save system not found".
    static void RemoveAllSavedData();

    // Adds VersionNumber, BuildNumber (sort value 0) and RemoveAllSavedData (2) to the console.
    static void AddTo(engine::DebugOptions& options);
    // Forgets the store (tests).
    static void Reset() { SaveSystem().reset(); }

private:
    static std::weak_ptr<ISaveSystem>& SaveSystem();
};

}  // namespace Corvanith::Lite::Utils
