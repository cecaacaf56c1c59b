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
    }
    return true;
}

}  // namespace app
