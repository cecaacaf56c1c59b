#pragma once
// One run of the game: the engine, the data folder, the log file, the types, the scenes.
// Both front ends start the game through it.

#include <memory>
#include <optional>
#include <string>

#include "app/Options.h"
#include "app/StateDump.h"
#include "app/settings/SettingsStore.h"
#include "engine/debug/DebugOptions.h"
#include "engine/log/FileLogSink.h"
#include "engine/loop/Engine.h"
#include "engine/platform/DataFolderLock.h"
#include "framework/save/SaveKeySetting.h"

namespace engine {
class Scene;
}

namespace app {

class GameSession {
public:
    explicit GameSession(const Options& options);
    ~GameSession();

    // Claims the data folder, opens the log, reads the settings, reads the build list and loads the bootstrap
    // scene. Returns the message for the user ("error: ..." or "already running on data folder
    // ..."), or "" when the game is ready to run.
    std::string Start();

    engine::Engine& engine() { return *engine_; }
    StateDump& dump() { return dump_; }
    // The debug console's options, shared by the windowed console and the script.
    engine::DebugOptions& debugOptions() { return debugOptions_; }
    const Options& options() const { return options_; }

private:
    // Makes the data folder, takes its lock and opens the log in it; "" or why the game must not run.
    std::string OpenDataFolder();
    // Composes a loaded scene and hands the save store it made to the console's options.
    static void Compose(engine::Scene& scene);

    Options options_;
    // Declared before the engine so it is released after it, once the last save is written.
    std::optional<engine::DataFolderLock> folderLock_;
    // The save key read at start, held for every store the run makes (released after the engine).
    std::optional<Corvanith::Lite::Utils::SaveKeyPin> saveKey_;
    std::unique_ptr<engine::Engine> engine_;
    std::shared_ptr<engine::FileLogSink> logFile_;
    StateDump dump_;
    engine::DebugOptions debugOptions_;
    // The player's settings from the config folder, written back on each change.
    std::optional<SettingsStore> settings_;
};

}  // namespace app
