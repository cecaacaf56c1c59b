#pragma once
// Replaces a file's whole content through a temporary file in the same folder that is flushed to
// disk and renamed over it: a reader, or a run stopped half way, sees the old content or the new,
// never part of either. The file keeps its permission bits.

#include <filesystem>
#include <string>
#include <string_view>

namespace jsonformat {

// "" when the file now holds `content`, else why not (the file is then unchanged).
std::string ReplaceFileContent(const std::filesystem::path& file, std::string_view content);

}  // namespace jsonformat
