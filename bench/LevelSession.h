#pragma once
// The shipped level played headless from a fresh save by a script, one frame at a time, as
// the headless front end plays it (fixed frame time, the script steering the player), for the
// benchmarks. The data folder is a new one under the system's temporary folder or under a
// folder given, removed with the session.

#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/ScriptExecutor.h"
#include "engine/log/ScopedLogCapture.h"

namespace benchsupport {

class LevelSession {
public:
    // Starts the game on a fresh data folder (under `dataRoot`, or the temporary folder when it
    // is empty) and reads the script at `scriptPath`.
    explicit LevelSession(const std::string& scriptPath, const std::string& dataRoot = {});
    ~LevelSession();
    LevelSession(const LevelSession&) = delete;
    LevelSession& operator=(const LevelSession&) = delete;

    // Why the session could not start or the script failed; empty while all is well.
    const std::string& Error() const { return error_; }
    // Runs the script's commands that are due and one frame; false once the script is over.
    bool Step();
    // The dump lines the script printed so far.
    const std::vector<std::string>& Dumps() const { return dumps_; }
    engine::Engine& engine() { return session_->engine(); }
    // Game seconds played since the start of the script.
    double GameSeconds();
    // The first warning or error logged since the start; empty when there was none.
    std::string FirstProblem() const;
    // Money in each dump, in order; sets Error() when a dump holds no money.
    std::vector<long> MoneyByDump();

private:
    engine::ScopedLogCapture log_;
    std::string folder_;
    std::string error_;
    std::vector<std::string> dumps_;
    std::unique_ptr<app::GameSession> session_;
    std::unique_ptr<app::ScriptExecutor> script_;
    double startTime_ = 0.0;
};

}  // namespace benchsupport
