#include "engine/log/ConsoleLogSink.h"

#include <cstdio>

namespace engine {

void ConsoleLogSink::Write(const LogRecord& record) {
    std::string line = FormatLogLine(record);
    line += '\n';
    // One fwrite per line keeps lines whole when stderr is shared with other output.
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace engine
