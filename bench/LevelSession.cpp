/*
 * Plays a scripted game in a throwaway data folder, one fixed step at a time. The constructor
 * makes the folder, parses the script, starts the game and then builds the executor; the first
 * failure stops it and stays in error_. Each Step lets the script act before and after one frame,
 * while hooks that capture this append to dumps_, which MoneyByDump parses later.
 */
#include "bench/LevelSession.h"

#include <cstdlib>
#include <filesystem>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "app/Script.h"
#include "engine/log/LogLevel.h"

namespace benchsupport {

LevelSession::LevelSession(const std::string& scriptPath, const std::string& dataRoot) {
    const std::filesystem::path root =
        dataRoot.empty() ? std::filesystem::temp_directory_path() : std::filesystem::path(dataRoot);
    folder_ = (root / "stackworks-level-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place. On failure folder_ is cleared, so the
    // destructor removes nothing.
    if (!mkdtemp(folder_.data())) {
        error_ = "cannot make a data folder under " + root.string();
        folder_.clear();
        return;
    }
    app::ParsedScript parsed = app::ReadScriptFile(scriptPath);
    if (!parsed.error.empty()) {
        error_ = parsed.error;
        return;
    }
    app::Options options;
    options.headless = true;
    options.dataDir = folder_;
    session_ = std::make_unique<app::GameSession>(options);
    if (std::string refused = session_->Start(); !refused.empty()) {
        error_ = refused;
        return;
    }
    // No clicks, keys, console options or screenshots in the bench scripts: those hooks refuse.
    app::ScriptExecutor::Hooks hooks{[this] { dumps_.push_back(session_->dump().Line()); },
                                     [this](const std::string& line) { dumps_.push_back(line); },
                                     [](const app::ScriptCommand&) { return std::string("no screenshots here"); },
                                     [this](engine::Key) { error_ = "the bench scripts press no keys"; },
                                     [this](bool, engine::Vector2) { error_ = "the bench scripts click nothing"; },
                                     [] {
                                         return engine::Vector2{1280.0f, 720.0f};
                                     }};
    script_ =
        std::make_unique<app::ScriptExecutor>(std::move(parsed.commands), std::move(hooks), session_->debugOptions());
    // Taken after Start, so GameSeconds leaves out any game time spent there.
    startTime_ = session_->engine().time().exactTime;
}

LevelSession::~LevelSession() {
    // The executor was built with the session's debug options, so it goes first; the folder goes
    // last, once the game using it is gone.
    script_.reset();
    session_.reset();
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
}

bool LevelSession::Step() {
    // No executor means the constructor failed. A key or click hook sets error_, which stops the
    // next call here.
    if (!script_ || !error_.empty()) return false;
    if (!script_->BeforeFrame(session_->engine())) {
        // Status 0 is a normal end, so error_ stays empty.
        if (script_->status() != 0) error_ = "the script failed (its message is on standard error)";
        return false;
    }
    session_->engine().Frame(session_->options().dt);
    script_->AfterFrame();
    return true;
}

double LevelSession::GameSeconds() { return session_ ? session_->engine().time().exactTime - startTime_ : 0.0; }

std::string LevelSession::FirstProblem() const {
    for (const engine::LogRecord& record : log_.Records())
        if (record.level == engine::LogLevel::Warning || record.level == engine::LogLevel::Error) return record.message;
    return {};
}

std::vector<long> LevelSession::MoneyByDump() {
    std::vector<long> money;
    for (const std::string& line : dumps_) {
        // With exceptions off, a malformed line gives a discarded value, which is not an object
        // and so takes the error branch below.
        const nlohmann::json dump = nlohmann::json::parse(line, nullptr, false);
        if (!dump.is_object() || !dump.contains("money") || !dump["money"].is_number_integer()) {
            error_ = "a dump without money: " + line;
            return money;
        }
        money.push_back(dump["money"].get<long>());
    }
    return money;
}

}  // namespace benchsupport
