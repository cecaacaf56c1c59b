#pragma once
// The shipped level's scripts played headless on a data folder, and the dump lines they print.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/support/RunGame.h"

namespace testsupport {

// The shipped assets folder.
std::string ShippedAssets();
// Plays assets/scripts/NAME.txt headless on `dataDir`.
GameRun PlayShippedScript(const std::string& name, const std::string& dataDir);
// The JSON lines of a run's standard output, in order.
std::vector<nlohmann::json> DumpLines(const std::string& out);

}  // namespace testsupport
