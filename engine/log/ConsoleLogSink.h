#pragma once

#include "engine/log/ILogSink.h"

namespace engine {

// Writes each record as one line to standard error (never standard output).
class ConsoleLogSink final : public ILogSink {
public:
    // Prints "[level] message (context)" and a newline to stderr.
    void Write(const LogRecord& record) override;
};

}  // namespace engine
