#pragma once

#include "engine/log/LogRecord.h"

namespace engine {

// Destination for log records (console, file, in-memory capture for tests).
class ILogSink {
public:
    virtual ~ILogSink() = default;
    // Receives one record; must not throw, since logging happens in error paths.
    virtual void Write(const LogRecord& record) = 0;
};

}  // namespace engine
