#pragma once
// Runs a checked script against a started game session with a fixed frame time, so a run is
// a pure function of seed, script, data and save folder.

#include <ostream>
#include <vector>

#include "app/GameSession.h"
#include "app/Script.h"

namespace app {

class HeadlessRunner {
public:
    HeadlessRunner(GameSession& session, std::ostream& out) : session_(session), out_(out) {}
    // Runs the commands in order; returns the process exit status (0 done, 1 runtime error).
    int Run(const std::vector<ScriptCommand>& commands);

private:
    // Carries out one command; false when the run should end.
    bool Execute(const ScriptCommand& command);

    GameSession& session_;
    std::ostream& out_;
};

}  // namespace app
