#pragma once

#include <string>

#include "engine/log/LogLevel.h"

namespace engine {

// One log line as handed to every sink.
struct LogRecord {
    LogLevel level = LogLevel::Info;
    std::string message;
    // Name of the scene object the line is about; empty when it concerns no object.
    std::string context;
};

// Renders a record as a single text line without a trailing newline: "[warning] message (context)".
std::string FormatLogLine(const LogRecord& record);

}  // namespace engine
