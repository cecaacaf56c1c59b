#pragma once
// What a save store needs from its surroundings. The defaults come from the live engine when
// there is one, so the store also runs without an engine (tools, fuzzing, crash tests).

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "framework/save/SaveBackups.h"
#include "framework/save/SaveFileReader.h"
#include "framework/save/WriteFaultHook.h"

namespace Corvanith::Lite::Utils {

struct SaveEnvironment {
    // The folder the save files live in.
    std::filesystem::path folder;
    // Real time since start-up, seconds; drives the save cooldown.
    std::function<double()> realtime;
    // The wall clock the "_timestamp" value is taken from.
    std::function<std::chrono::system_clock::time_point()> now;
    // The HMAC key's text.
    std::string hmacKey;
    // Whether writes are flushed to disk (off only for benchmarks and throwaway stores).
    bool syncToDisk = true;
    // The ages of the copies of the last good save (none: no copies are kept).
    std::vector<std::chrono::seconds> backupAges = DefaultBackupAges();
    // Test seam: makes chosen write steps fail.
    WriteFaultHook writeFault;
    // Test seam: makes reads of chosen files fail (a file of another user, an I/O error).
    ReadFaultHook readFault;

    // The engine's data folder and real-time clock when an engine is live (else the platform
    // data folder and a monotonic clock), the system clock, and the configured key.
    static SaveEnvironment Default();
    // The same clocks and key over a given folder.
    static SaveEnvironment InFolder(std::filesystem::path folder);
};

}  // namespace Corvanith::Lite::Utils
