// Arbitrary bytes as a headless runner script: the parser either accepts every line or names
// the first bad one as "line N: ...", and accepted commands carry their line numbers in order.

#include <cstdint>
#include <sstream>
#include <string>

#include "FuzzFolder.h"
#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream in(text);
    const app::ParsedScript script = app::ParseScript(in);

    std::istringstream count(text);
    int lines = 0;
    for (std::string line; std::getline(count, line);) ++lines;

    int previous = 0;
    for (const app::ScriptCommand& command : script.commands) {
        fuzzing::Require(command.line > previous && command.line <= lines, "commands keep their lines in order");
        previous = command.line;
    }
    if (script.error.empty()) return 0;
    fuzzing::Require(script.error.rfind("line ", 0) == 0, "an error names its line");
    const int bad = std::stoi(script.error.substr(5));
    fuzzing::Require(bad > previous && bad <= lines, "the bad line follows the accepted ones");
    return 0;
}
