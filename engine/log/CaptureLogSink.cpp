/*
 * Appends each log record to a vector and answers queries by scanning it from the oldest, so
 * results cover what arrived since the last Clear.
 */
#include "engine/log/CaptureLogSink.h"

#include <algorithm>

namespace engine {

void CaptureLogSink::Write(const LogRecord& record) { records_.push_back(record); }

bool CaptureLogSink::Contains(std::string_view substring, std::optional<LogLevel> level) const {
    return std::any_of(records_.begin(), records_.end(), [&](const LogRecord& record) {
        // An empty substring is found in every message, which leaves only the level to decide.
        return (!level || record.level == *level) && record.message.find(substring) != std::string::npos;
    });
}

std::size_t CaptureLogSink::Count(std::optional<LogLevel> level) const {
    if (!level) {
        return records_.size();
    }
    return static_cast<std::size_t>(std::count_if(records_.begin(), records_.end(),
                                                  [&](const LogRecord& record) { return record.level == *level; }));
}

}  // namespace engine
