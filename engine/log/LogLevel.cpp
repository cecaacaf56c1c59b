/*
 * Maps a level to its lower-case name, with "unknown" for values outside the enum.
 */
#include "engine/log/LogLevel.h"

namespace engine {

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "unknown";
}

}  // namespace engine
