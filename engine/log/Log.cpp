#include "engine/log/Log.h"

#include <algorithm>
#include <vector>

#include "engine/log/ConsoleLogSink.h"

namespace engine {
namespace {

using SinkList = std::vector<std::shared_ptr<ILogSink>>;

// A sink that logs from inside Write would otherwise recurse without end.
constexpr int MaxWriteDepth = 4;

struct LogState {
    // Replaced, never mutated, so a write in progress keeps iterating its own snapshot
    // even when a sink adds or removes sinks from inside Write.
    std::shared_ptr<const SinkList> sinks = std::make_shared<const SinkList>();
    std::shared_ptr<ILogSink> console = std::make_shared<ConsoleLogSink>();
    bool consoleEnabled = true;
    int writeDepth = 0;
};

LogState& State() {
    // Deliberately leaked: objects destroyed at exit may still log.
    static LogState* state = new LogState();
    return *state;
}

}  // namespace

void Log::Info(std::string_view message, std::string_view context) { Write(LogLevel::Info, message, context); }

void Log::Warning(std::string_view message, std::string_view context) { Write(LogLevel::Warning, message, context); }

void Log::Error(std::string_view message, std::string_view context) { Write(LogLevel::Error, message, context); }

void Log::Write(LogLevel level, std::string_view message, std::string_view context) {
    LogState& state = State();
    if (state.writeDepth >= MaxWriteDepth) {
        return;
    }
    const std::shared_ptr<const SinkList> sinks = state.sinks;
    const std::shared_ptr<ILogSink> console = state.consoleEnabled ? state.console : nullptr;
    // Nobody listens (a benchmark, a quiet test): the record's copies are not made.
    if (!console && sinks->empty()) return;
    const LogRecord record{level, std::string(message), std::string(context)};
    ++state.writeDepth;
    if (console) {
        console->Write(record);
    }
    for (const auto& sink : *sinks) {
        sink->Write(record);
    }
    --state.writeDepth;
}

void Log::AddSink(std::shared_ptr<ILogSink> sink) {
    LogState& state = State();
    if (!sink || std::find(state.sinks->begin(), state.sinks->end(), sink) != state.sinks->end()) {
        return;
    }
    auto next = std::make_shared<SinkList>(*state.sinks);
    next->push_back(std::move(sink));
    state.sinks = std::move(next);
}

bool Log::RemoveSink(const std::shared_ptr<ILogSink>& sink) {
    LogState& state = State();
    auto it = std::find(state.sinks->begin(), state.sinks->end(), sink);
    if (it == state.sinks->end()) {
        return false;
    }
    auto next = std::make_shared<SinkList>(*state.sinks);
    next->erase(next->begin() + (it - state.sinks->begin()));
    state.sinks = std::move(next);
    return true;
}

void Log::ClearSinks() { State().sinks = std::make_shared<const SinkList>(); }

void Log::SetConsoleEnabled(bool enabled) { State().consoleEnabled = enabled; }

bool Log::ConsoleEnabled() { return State().consoleEnabled; }

bool Log::Heard() {
    const LogState& state = State();
    return state.writeDepth < MaxWriteDepth && (state.consoleEnabled || !state.sinks->empty());
}

}  // namespace engine
