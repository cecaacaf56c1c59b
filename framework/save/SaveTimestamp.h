#pragma once
// The text of the reserved "_timestamp" value.

#include <chrono>
#include <string>

namespace Corvanith::Lite::Utils {

// Local date and time as "MM/dd/yyyy HH:mm:ss" (two-digit fields, four-digit year, 24-hour clock).
std::string FormatSaveTimestamp(std::chrono::system_clock::time_point when);

}  // namespace Corvanith::Lite::Utils
