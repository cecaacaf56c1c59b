/*
 * Writes a report table as two CSV files into a folder, creating it if needed. Each step returns
 * an error text, and the first one that is not empty ends the work.
 */
#include "app/report/ReportFiles.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace app {

namespace {
std::string WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot write \"" + path.string() + "\": " + std::strerror(errno);
    out << text;
    // Closing flushes buffered text, so a failure such as a full disk may show only in the check
    // after it.
    out.close();
    if (!out) return "cannot write \"" + path.string() + "\": " + std::strerror(errno);
    return "";
}
}  // namespace

std::string WriteReportFiles(const std::filesystem::path& folder, const ReportTable& table) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return "cannot create the report folder \"" + folder.string() + "\": " + ec.message();
    if (!std::filesystem::is_directory(folder, ec))
        return "the report folder \"" + folder.string() + "\" is not a folder";
    // If this file fails, unlocks.csv is not attempted.
    if (std::string error = WriteFile(folder / "report.csv", table.ReportCsv()); !error.empty()) return error;
    return WriteFile(folder / "unlocks.csv", table.UnlocksCsv());
}

}  // namespace app
