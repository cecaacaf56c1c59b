#pragma once
// Draws report.png from the report's CSVs with gnuplot and the plot script kept with the game's
// tools (tools/report/report.gp). gnuplot is started directly with an argument vector, never
// through a shell, so no folder name can change what runs.

#include <cstddef>
#include <filesystem>
#include <string>

namespace app {

// The plot script: under STACKWORKS_TOOLS_DIR when set, else in the tools folder shipped with the
// running program (see engine/platform/ShippedFolder.h); empty when there is none.
std::filesystem::path ReportPlotScript();
// Runs gnuplot on the folder's report.csv and unlocks.csv (`moments` rows) into report.png;
// returns an error text, or "" when the plot was written.
std::string DrawReportPlot(const std::filesystem::path& folder, std::size_t moments);

}  // namespace app
