#include "app/window/ScriptPlayer.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"

namespace app {
namespace {
// As in Engine::RunFor: a wait is over when the clock is this close to its end.
constexpr double kClockTolerance = 1e-9;
}  // namespace

bool ScriptPlayer::BeforeFrame(engine::Engine& engine) {
    for (;;) {
        if (engine.time().exactTime < waitUntil_ - kClockTolerance || framesLeft_ > 0) return true;
        if (next_ >= commands_.size()) return !quitAtEnd_;
        if (!Execute(commands_[next_++], engine)) return false;
    }
}

bool ScriptPlayer::Execute(const ScriptCommand& command, engine::Engine& engine) {
    switch (command.kind) {
        case ScriptCommand::Kind::Wait: waitUntil_ = engine.time().exactTime + command.seconds; break;
        case ScriptCommand::Kind::Frames: framesLeft_ = command.frames; break;
        case ScriptCommand::Kind::Key:
            if (hooks_.key) {
                hooks_.key(command.key);
                break;
            }
            engine.keyboard().QueuePress(command.key);
            engine.keyboard().QueueRelease(command.key);
            break;
        case ScriptCommand::Kind::Dump: hooks_.dump(); break;
        case ScriptCommand::Kind::Screenshot: hooks_.screenshot(command.path); break;
        case ScriptCommand::Kind::Quit: return false;
        case ScriptCommand::Kind::Move:
        case ScriptCommand::Kind::Input:
            // Steering commands belong to the headless runner; a window is steered by hand.
            engine::Log::Warning(
                "line " + std::to_string(command.line) + ": steering commands run headless only; skipped");
            break;
    }
    return true;
}

}  // namespace app
