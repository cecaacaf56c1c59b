#pragma once
// Plays a checked script in the windowed loop, a frame at a time: waits and frame counts
// hold the script while the loop keeps drawing; the other commands run between frames.

#include <functional>
#include <string>
#include <vector>

#include "app/Script.h"

namespace engine {
class Engine;
}

namespace app {

class ScriptPlayer {
public:
    struct Hooks {
        std::function<void()> dump;
        std::function<void(const std::string&)> screenshot;
        // Presses and releases a key; when empty, the key goes straight to the engine.
        std::function<void(engine::Key)> key;
    };

    // `quitAtEnd`: the run ends with the script (scripted runs); else the game plays on.
    ScriptPlayer(std::vector<ScriptCommand> commands, bool quitAtEnd, Hooks hooks)
        : commands_(std::move(commands)), quitAtEnd_(quitAtEnd), hooks_(std::move(hooks)) {}

    // Runs the commands that are due before the next frame; false once the run should end.
    bool BeforeFrame(engine::Engine& engine);
    // Counts a frame that ran (for `frames`).
    void AfterFrame() {
        if (framesLeft_ > 0) --framesLeft_;
    }

private:
    // False when the command ends the run.
    bool Execute(const ScriptCommand& command, engine::Engine& engine);

    std::vector<ScriptCommand> commands_;
    bool quitAtEnd_;
    Hooks hooks_;
    std::size_t next_ = 0;
    double waitUntil_ = -1.0;
    long framesLeft_ = 0;
};

}  // namespace app
