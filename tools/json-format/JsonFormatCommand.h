#pragma once
// The formatter's command line:
//   stackworks-json-format --check FILE...   names every file not in the canonical layout
//   stackworks-json-format --write FILE...   rewrites those files in place (only those)
// Findings and rewrites go to `out`, one line a file; a file that cannot be read or is not valid
// JSON is named on `err` with the reason and left untouched.
// Exit status: 0 every file is (now) canonical; 1 --check found a file that is not; 2 a file was
// unreadable, not valid JSON or could not be rewritten, or the command line was wrong.

#include <iosfwd>
#include <string>
#include <vector>

namespace jsonformat {

int RunJsonFormat(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace jsonformat
