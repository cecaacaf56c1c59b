#pragma once
// Shared pieces of the save store tests: throwaway folders and an environment with clocks the
// test controls.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "framework/save/SaveEnvironment.h"
#include "support/TestFiles.h"

namespace savetest {

// A new empty folder under the system's temporary folder, unique to this process and name.
std::filesystem::path FreshFolder(const std::string& name);

using testfiles::ReadFile;
using testfiles::WriteFile;

// A clock the test moves by hand.
struct ManualClock {
    double seconds = 10.0;
};

// 2024-03-05 17:08:09 in the process's local time zone.
std::chrono::system_clock::time_point FixedWallTime();

// The store's environment over `folder`: the real-time clock reads `clock`, the wall clock is
// FixedWallTime, the key is the built-in one.
Corvanith::Lite::Utils::SaveEnvironment TestEnvironment(const std::filesystem::path& folder,
                                                        std::shared_ptr<ManualClock> clock = nullptr);

}  // namespace savetest
