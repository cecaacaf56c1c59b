#pragma once
// Files for tests: throwaway folders and whole-file reads and writes.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testfiles {

// A new empty folder <tmp>/stackworks-<area>/<name>-<pid>, unique to this process and name.
inline std::filesystem::path FreshFolder(const std::string& area, std::string name) {
    for (char& c : name)
        if (c == '/') c = '_';
    const auto folder =
        std::filesystem::temp_directory_path() / ("stackworks-" + area) / (name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// The whole content of a file ("" when it cannot be read).
inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces a file's content (making its folder when needed).
inline void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace testfiles
