#pragma once
// One run of the game: the engine, the data folder, the log file, the types, the scenes.
// Both front ends start the game through it.

#include <memory>
#include <string>

#include "app/Options.h"
#include "app/StateDump.h"
#include "engine/debug/DebugOptions.h"
#include "engine/log/FileLogSink.h"
#include "engine/loop/Engine.h"

namespace engine {
class Scene;
}

namespace app {

class GameSession {
public:
    explicit GameSession(const Options& options);
    ~GameSession();

    // Prepares the data folder and log, reads the build list and loads the bootstrap scene.
    // Returns an error text for the user, or "" when the game is ready to run.
    std::string Start();

    engine::Engine& engine() { return *engine_; }
    StateDump& dump() { return dump_; }
    // The debug console's options, shared by the windowed console and the script.
    engine::DebugOptions& debugOptions() { return debugOptions_; }
    const Options& options() const { return options_; }

private:
    void OpenDataFolder();
    // Composes a loaded scene and hands the save store it made to the console's options.
    static void Compose(engine::Scene& scene);

    Options options_;
    std::unique_ptr<engine::Engine> engine_;
    std::shared_ptr<engine::FileLogSink> logFile_;
    StateDump dump_;
    engine::DebugOptions debugOptions_;
};

}  // namespace app
