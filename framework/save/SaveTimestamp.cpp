/*
 * Turns a clock time into text in the machine's local time zone, using the reentrant localtime_r.
 */
#include "framework/save/SaveTimestamp.h"

#include <fmt/format.h>

#include <ctime>

namespace Corvanith::Lite::Utils {

std::string FormatSaveTimestamp(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_mon counts from 0 and tm_year from 1900, so 0 and 124 print as 01 and 2024.
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900,
                       local.tm_hour, local.tm_min, local.tm_sec);
}

}  // namespace Corvanith::Lite::Utils
