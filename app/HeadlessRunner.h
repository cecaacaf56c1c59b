#pragma once
// Runs a checked script against a started game session with a fixed frame time, so a run is
// a pure function of seed, script, data and save folder.

#include <ostream>
#include <string>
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
    // Steers the player to the command's point; false (with the message written) when it
    // cannot get there in time.
    bool MoveTo(const ScriptCommand& command);
    // Holds the command's direction for its seconds.
    void HoldInput(const ScriptCommand& command);
    // Ends the run as failed with a message for the user.
    bool Fail(const std::string& message);

    GameSession& session_;
    std::ostream& out_;
    int status_ = 0;
};

}  // namespace app
