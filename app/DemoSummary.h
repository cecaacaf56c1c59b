#pragma once
// The headless demo's closing lines for a player: game time played, money earned, items sold
// and areas unlocked, where the full log is, and how to see the game without a display.

#include <filesystem>
#include <string>

#include "app/report/ReportRecorder.h"

namespace app {

// `program` is the game's command as it was started, for the hint.
std::string DemoSummary(const ReportRecorder::Totals& totals, const std::filesystem::path& dataFolder,
                        const std::string& program);

}  // namespace app
