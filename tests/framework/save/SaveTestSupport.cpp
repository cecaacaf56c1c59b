#include "framework/save/SaveTestSupport.h"

#include <unistd.h>

#include <ctime>
#include <fstream>
#include <sstream>

#include "framework/save/SaveKeySetting.h"
#include "support/TestFiles.h"

namespace savetest {
namespace fs = std::filesystem;

fs::path FreshFolder(const std::string& name) { return testfiles::FreshFolder("save-tests", name); }

std::chrono::system_clock::time_point FixedWallTime() {
    std::tm local{};
    local.tm_year = 2024 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 5;
    local.tm_hour = 17;
    local.tm_min = 8;
    local.tm_sec = 9;
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

Corvanith::Lite::Utils::SaveEnvironment TestEnvironment(const fs::path& folder, std::shared_ptr<ManualClock> clock) {
    if (!clock) clock = std::make_shared<ManualClock>();
    Corvanith::Lite::Utils::SaveEnvironment env;
    env.folder = folder;
    env.realtime = [clock] { return clock->seconds; };
    env.now = [] { return FixedWallTime(); };
    env.hmacKey = Corvanith::Lite::Utils::DefaultSaveKey();
    return env;
}

}  // namespace savetest
