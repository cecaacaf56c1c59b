/*
 * Checks the mode argument, then runs each file through reading, strict parsing and layout, and
 * compares the result with the bytes read. In check mode a difference is only reported; in write
 * mode the file is replaced. Each file yields a status and the highest one becomes the exit
 * status, so a file that fails to parse does not stop the files after it.
 */
#include "tools/json-format/JsonFormatCommand.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "tools/json-format/JsonLayout.h"
#include "tools/json-format/ReplaceFile.h"
#include "tools/json-format/StrictJsonParse.h"

namespace jsonformat {
namespace {

enum class Mode { Check, Write };

// The values are ordered by severity, since RunJsonFormat combines them with std::max.
constexpr int kAllCanonical = 0;
constexpr int kNotCanonical = 1;
constexpr int kFailed = 2;

constexpr const char* kUsage = "usage: stackworks-json-format --check|--write FILE...\n";

bool ReadWholeFile(const std::string& file, std::string& content) {
    std::error_code error;
    // The error_code overload returns false for a missing path instead of throwing, and folders
    // are turned away here too.
    if (!std::filesystem::is_regular_file(file, error)) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    content = bytes.str();
    return !in.bad();
}

// One file's outcome as an exit status.
int FormatFile(const std::string& file, Mode mode, std::ostream& out, std::ostream& err) {
    std::string content;
    if (!ReadWholeFile(file, content)) {
        err << file << ": cannot be read\n";
        return kFailed;
    }
    const ParsedJson parsed = ParseStrictJson(content);
    if (!parsed.value) {
        err << file << ": not valid JSON: " << parsed.error << "\n";
        return kFailed;
    }
    const std::string canonical = CanonicalLayout(*parsed.value);
    // Bytes are compared, so a missing final newline counts as a difference, and a canonical file
    // is left unwritten in both modes.
    if (canonical == content) return kAllCanonical;
    if (mode == Mode::Check) {
        out << file << ": not in the canonical layout; run scripts/format.sh\n";
        return kNotCanonical;
    }
    if (const std::string error = ReplaceFileContent(file, canonical); !error.empty()) {
        err << file << ": not rewritten: " << error << "\n";
        return kFailed;
    }
    out << file << ": rewritten\n";
    return kAllCanonical;
}

}  // namespace

int RunJsonFormat(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() < 2 || (args[0] != "--check" && args[0] != "--write")) {
        err << kUsage;
        return kFailed;
    }
    const Mode mode = args[0] == "--check" ? Mode::Check : Mode::Write;
    int status = kAllCanonical;
    for (auto file = args.begin() + 1; file != args.end(); ++file)
        status = std::max(status, FormatFile(*file, mode, out, err));
    return status;
}

}  // namespace jsonformat
