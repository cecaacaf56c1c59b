/*
 * Plays a shipped script through RunGame and parses the output it printed.
 */
#include "app/support/ShippedScripts.h"

#include <sstream>

#include "support/TestFiles.h"

namespace testsupport {

std::string ShippedAssets() { return STACKWORKS_TEST_FIXTURES "/../../assets"; }

GameRun PlayShippedScript(const std::string& name, const std::string& dataDir) {
    // The "-" makes the game read its script from standard input, where RunGame feeds the file's
    // text.
    return RunGame({"--headless", "--script", "-", "--data-dir", dataDir},
                   testfiles::ReadFile(ShippedAssets() + "/scripts/" + name + ".txt"));
}

std::vector<nlohmann::json> DumpLines(const std::string& out) {
    std::vector<nlohmann::json> dumps;
    std::istringstream lines(out);
    // parse throws on a line that is not JSON, blank ones included, so the output must hold dump
    // lines alone.
    for (std::string line; std::getline(lines, line);) dumps.push_back(nlohmann::json::parse(line));
    return dumps;
}

}  // namespace testsupport
