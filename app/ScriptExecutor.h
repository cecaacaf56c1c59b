#pragma once
// Plays a checked script a frame at a time, the same way in both front ends: before each
// frame it runs the commands that are due and says whether the frame should run; waits, frame
// counts, moves and held directions keep the script on one command across frames. What
// differs between the front ends (where dumps go, how a key or a pointer reaches the game,
// the screen size, screenshots) comes in as hooks.

#include <functional>
#include <string>
#include <vector>

#include "app/Script.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"

namespace engine {
class Engine;
class DebugOptions;
}  // namespace engine

namespace Corvanith::GameName {
class Player;
}

namespace app {

class ScriptExecutor {
public:
    struct Hooks {
        // Prints one dump line.
        std::function<void()> dump;
        // Prints one line of JSON (a console option's answer), where the dump lines go.
        std::function<void(const std::string&)> print;
        // Takes a screenshot of the state as it is; returns an error text, "" when done.
        std::function<std::string(const ScriptCommand&)> screenshot;
        // Presses and releases a key (down on the next frame, up on the one after).
        std::function<void(engine::Key)> key;
        // A pointer goes down (true) or up at a point in window coordinates.
        std::function<void(bool down, engine::Vector2 at)> pointer;
        // The screen's size in window coordinates.
        std::function<engine::Vector2()> screenSize;
    };

    // `options`: what `console` may run; `quitAtEnd`: the run ends with the script; else the
    // game plays on after it.
    ScriptExecutor(std::vector<ScriptCommand> commands, Hooks hooks, const engine::DebugOptions& options,
                   bool quitAtEnd = true)
        : commands_(std::move(commands)), hooks_(std::move(hooks)), options_(options), quitAtEnd_(quitAtEnd) {}

    // Runs the commands due before the next frame; false once the run is over.
    bool BeforeFrame(engine::Engine& engine);
    // Counts a frame that ran (for `frames`).
    void AfterFrame() {
        if (framesLeft_ > 0) --framesLeft_;
    }
    // 0, or 1 once a command failed (its message is on standard error).
    int status() const { return failed_ ? 1 : 0; }

private:
    // What keeps the script on its current command.
    enum class Hold { None, Time, Frames, Move, Input };

    // Starts a command; false when it ends the run.
    bool Begin(const ScriptCommand& command, engine::Engine& engine);
    // True while the current command needs another frame.
    bool Holding(engine::Engine& engine);
    void HoldUntil(Hold hold, double until);
    // Steers towards the move's point; false once there, or when it failed.
    bool MoveStep(engine::Engine& engine);
    Corvanith::GameName::Player* MovedPlayer(engine::Engine& engine);
    // "line N: move X Z", for the move's messages.
    std::string MoveText() const;
    bool Click(const ScriptCommand& command, engine::Engine& engine);
    bool Console(const ScriptCommand& command, engine::Engine& engine);
    // Ends the run as failed with a message for the user.
    bool Fail(const std::string& message);

    std::vector<ScriptCommand> commands_;
    Hooks hooks_;
    const engine::DebugOptions& options_;
    bool quitAtEnd_;
    std::size_t next_ = 0;
    Hold hold_ = Hold::None;
    const ScriptCommand* current_ = nullptr;
    double until_ = 0.0;
    long framesLeft_ = 0;
    bool failed_ = false;
    engine::Handle<Corvanith::GameName::Player> player_;
};

}  // namespace app
