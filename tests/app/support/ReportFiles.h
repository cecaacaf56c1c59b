#pragma once
// Reading what a balancing run left in its report folder, and the folders such runs use.

#include <string>
#include <vector>

namespace testsupport {

// A comma-separated file: its comment lines ('#'), its header and its rows, cells as text.
struct CsvFile {
    std::vector<std::string> comments;
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
    // The index of a header name; fails the test and answers 0 when there is none.
    std::size_t Column(const std::string& name) const;
};

// Parses the file at `path` (an empty table when it cannot be read).
CsvFile ReadCsv(const std::string& path);
// A new empty folder made by mkdtemp under the system's temporary folder.
std::string TempFolder(const std::string& prefix);
// True when a gnuplot program is on PATH.
bool GnuplotOnPath();
// The width and height a PNG file's header gives; {0, 0} when the file is no PNG.
std::pair<unsigned, unsigned> PngSize(const std::string& path);

}  // namespace testsupport
