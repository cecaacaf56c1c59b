#pragma once
// Runs the stackworks executable with a script on standard input and collects what it printed.

#include <string>
#include <vector>

namespace testsupport {

struct GameRun {
    int status = -1;
    std::string out;  // standard output
    std::string err;  // standard error
};

// Runs the game binary with `args`, feeding `script` to its standard input.
GameRun RunGame(const std::vector<std::string>& args, const std::string& script);
// A fresh empty folder under the system's temporary folder.
std::string FreshFolder(const std::string& name);

}  // namespace testsupport
