#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/log/ILogSink.h"

namespace engine {

// Keeps every record in memory so tests can assert on what was logged.
class CaptureLogSink final : public ILogSink {
public:
    // Stores a copy of the record.
    void Write(const LogRecord& record) override;

    // All records received so far, oldest first.
    const std::vector<LogRecord>& Records() const { return records_; }
    // Whether any record's message contains the substring, optionally only at the given level.
    bool Contains(std::string_view substring, std::optional<LogLevel> level = std::nullopt) const;
    // Number of records at the given level, or of all records when no level is given.
    std::size_t Count(std::optional<LogLevel> level = std::nullopt) const;
    // Forgets every record received so far.
    void Clear() { records_.clear(); }

private:
    std::vector<LogRecord> records_;
};

}  // namespace engine
