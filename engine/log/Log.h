#pragma once

#include <memory>
#include <string_view>

#include "engine/log/ILogSink.h"

namespace engine {

// Process-wide logging front end. A console sink (standard error) is on by default;
// standard output is never written, as the headless runner keeps it for JSON.
class Log {
public:
    // Logs an informational line; context names the scene object it is about, if any.
    static void Info(std::string_view message, std::string_view context = {});
    // Logs a recoverable problem.
    static void Warning(std::string_view message, std::string_view context = {});
    // Logs a failure.
    static void Error(std::string_view message, std::string_view context = {});
    // Logs at a level chosen at run time.
    static void Write(LogLevel level, std::string_view message, std::string_view context = {});

    // Adds a sink that receives every later record; adding the same sink twice is ignored.
    static void AddSink(std::shared_ptr<ILogSink> sink);
    // Removes a sink added with AddSink; returns false if it was not installed.
    static bool RemoveSink(const std::shared_ptr<ILogSink>& sink);
    // Removes every sink added with AddSink; the console sink is governed by SetConsoleEnabled only.
    static void ClearSinks();

    // Turns the built-in standard-error sink on or off.
    static void SetConsoleEnabled(bool enabled);
    // Whether the built-in standard-error sink is on (lets scoped changes restore it).
    static bool ConsoleEnabled();
    // Whether a line written now would reach anyone (the console or a sink). Lets a caller skip
    // building a message that nobody would see; writing one anyway stays harmless.
    static bool Heard();
};

}  // namespace engine
