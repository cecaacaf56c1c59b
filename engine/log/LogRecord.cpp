/*
 * Joins level, message and optional context into one string.
 */
#include "engine/log/LogRecord.h"

namespace engine {

std::string FormatLogLine(const LogRecord& record) {
    std::string line;
    // The 16 covers "[warning] " and " ()", 13 characters, with room for a newline.
    line.reserve(record.message.size() + record.context.size() + 16);
    line += '[';
    line += LogLevelName(record.level);
    line += "] ";
    line += record.message;
    if (!record.context.empty()) {
        line += " (";
        line += record.context;
        line += ')';
    }
    return line;
}

}  // namespace engine
