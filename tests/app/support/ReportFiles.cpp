/*
 * Turns the text and PNG files of a report folder into values a test can compare, and makes such
 * folders; a missing column or a failed mkdtemp is recorded as a test failure while the helper
 * still returns.
 */
#include "app/support/ReportFiles.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "support/TestFiles.h"

namespace testsupport {

namespace {
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, ',')) cells.push_back(cell);
    // getline yields nothing after a final comma, so "a,b," would give two cells; this adds the
    // empty third and keeps the row aligned with its header.
    if (!line.empty() && line.back() == ',') cells.emplace_back();
    return cells;
}
}  // namespace

std::size_t CsvFile::Column(const std::string& name) const {
    for (std::size_t i = 0; i < header.size(); ++i)
        if (header[i] == name) return i;
    ADD_FAILURE() << "no column " << name;
    return 0;
}

CsvFile ReadCsv(const std::string& path) {
    CsvFile csv;
    std::istringstream lines(testfiles::ReadFile(path));
    for (std::string line; std::getline(lines, line);) {
        // Comment lines may stand anywhere. A blank line before the header leaves it empty, so the
        // next line is still taken as the header.
        if (line.starts_with("#"))
            csv.comments.push_back(line);
        else if (csv.header.empty())
            csv.header = Cells(line);
        else
            csv.rows.push_back(Cells(line));
    }
    return csv;
}

std::string TempFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("stackworks-" + prefix + "-XXXXXX")).string();
    // mkdtemp replaces the six X in place, so the string returned names the folder made.
    if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed for " << pattern;
    return pattern;
}

bool GnuplotOnPath() {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && ::access((dir + "/gnuplot").c_str(), X_OK) == 0) return true;
    return false;
}

std::pair<unsigned, unsigned> PngSize(const std::string& path) {
    const std::string bytes = testfiles::ReadFile(path);
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
    auto word = [&](std::size_t at) {
        unsigned v = 0;
        // Big-endian: 00 00 03 20 gives 800. Without the cast, a byte above 0x7f could sign-extend
        // over the higher bytes.
        for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return {word(16), word(20)};
}

}  // namespace testsupport
