/*
 * Formats the run's totals as the closing text, one line per figure, each ending in a newline.
 */
#include "app/DemoSummary.h"

#include <cmath>

#include <fmt/format.h>

namespace app {

std::string DemoSummary(const ReportRecorder::Totals& totals, const std::filesystem::path& dataFolder,
                        const std::string& program) {
    // Rounded to whole seconds before the split, so 59.6 becomes 60 and prints as 1:00, never
    // 0:60. Minutes do not roll over into hours: 3600 seconds print as 60:00.
    const long long seconds = std::llround(totals.time);
    std::string text = fmt::format("Headless demo: {}:{:02} of game time played\n", seconds / 60, seconds % 60);
    text += fmt::format("  money earned    {}\n", totals.earned);
    text += fmt::format("  items sold      {}\n", totals.sold);
    text += fmt::format("  areas unlocked  {} of {}\n", totals.unlocked, totals.unlockables);
    text += fmt::format("The full log is in {}\n", (dataFolder / "stackworks.log").string());
    text += fmt::format("To see the game without a display: xvfb-run -a {} --screenshot shot.png --after 6\n", program);
    return text;
}

}  // namespace app
