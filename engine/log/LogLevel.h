#pragma once

#include <string_view>

namespace engine {

// Severity of a log line; sinks and tests filter on it.
enum class LogLevel { Info, Warning, Error };

// Lower-case name of a level as it appears in log lines ("info", "warning", "error").
std::string_view LogLevelName(LogLevel level);

}  // namespace engine
