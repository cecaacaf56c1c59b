#pragma once

#include <memory>

#include "engine/log/CaptureLogSink.h"

namespace engine {

// Test helper: installs a capture sink for its lifetime and, by default, silences the console.
class ScopedLogCapture {
public:
    // Whether the console sink stays on while the capture is in scope.
    enum class Console { Silence, Keep };

    // Installs a fresh capture sink and, with Console::Silence, turns the console off.
    explicit ScopedLogCapture(Console console = Console::Silence);
    // Removes the sink and restores the console setting found at construction.
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    // The installed sink, for assertions.
    CaptureLogSink& Sink() { return *sink_; }
    // The installed sink, for assertions.
    const CaptureLogSink& Sink() const { return *sink_; }
    // Records captured so far (same as Sink().Records()).
    const std::vector<LogRecord>& Records() const { return sink_->Records(); }
    // Whether a captured message contains the substring (same as Sink().Contains).
    bool Contains(std::string_view substring, std::optional<LogLevel> level = std::nullopt) const {
        return sink_->Contains(substring, level);
    }
    // Number of captured records at a level, or all (same as Sink().Count).
    std::size_t Count(std::optional<LogLevel> level = std::nullopt) const { return sink_->Count(level); }

private:
    std::shared_ptr<CaptureLogSink> sink_;
    bool consoleWasEnabled_;
};

}  // namespace engine
