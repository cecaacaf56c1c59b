#pragma once
// Writes report.csv and unlocks.csv into the report folder, making the folder when missing.

#include <filesystem>
#include <string>

#include "app/report/ReportTable.h"

namespace app {

// Writes both files; returns an error text naming the path and the reason, or "" when done.
std::string WriteReportFiles(const std::filesystem::path& folder, const ReportTable& table);

}  // namespace app
