#include "app/HeadlessRunner.h"

#include <iostream>

#include "engine/assets/SceneError.h"
#include "engine/log/Log.h"

namespace app {

int HeadlessRunner::Run(const std::vector<ScriptCommand>& commands) {
    try {
        for (const ScriptCommand& command : commands)
            if (!Execute(command)) break;
    } catch (const engine::SceneError& e) {
        std::cerr << "stackworks: error: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

bool HeadlessRunner::Execute(const ScriptCommand& command) {
    engine::Engine& engine = session_.engine();
    const float dt = session_.options().dt;
    switch (command.kind) {
        case ScriptCommand::Kind::Wait: engine.RunFor(command.seconds, dt); break;
        case ScriptCommand::Kind::Frames:
            for (long i = 0; i < command.frames; ++i) engine.Frame(dt);
            break;
        case ScriptCommand::Kind::Key:
            engine.keyboard().QueuePress(command.key);
            engine.keyboard().QueueRelease(command.key);
            break;
        case ScriptCommand::Kind::Dump: out_ << session_.dump().Line() << std::endl; break;
        case ScriptCommand::Kind::Quit: return false;
        case ScriptCommand::Kind::Screenshot:
            // Skipped rather than refused, so one script drives both front ends.
            engine::Log::Warning("line " + std::to_string(command.line) + ": no window to take a screenshot of; skipped");
            break;
    }
    return true;
}

}  // namespace app
