/*
 * Gives each fuzzing process its own work folder, plus the helpers that fill, empty and check it.
 * The first call to Folder creates the directory, after sweeping up those left by dead processes,
 * and registers its removal at exit. Environment points a save store at that folder with fixed
 * clocks, so results do not depend on when an input runs.
 */
#include "FuzzFolder.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/log/Log.h"
#include "framework/save/SaveKeySetting.h"

namespace fuzzing {
namespace fs = std::filesystem;
namespace {

// MakeFolder writes this prefix and OwnerOf looks for it; both must agree, or old folders are
// never recognised.
constexpr std::string_view Prefix = "stackworks-fuzz-";

// Never destroyed: the exit handler reads it after the static destructors have run.
const fs::path* folder = nullptr;

void RemoveFolder() {
    std::error_code ignored;
    if (folder) fs::remove_all(*folder, ignored);
}

// The process id a folder of ours was named after; 0 for anyone else's folder.
pid_t OwnerOf(const std::string& name) {
    if (name.rfind(Prefix, 0) != 0) return 0;
    const char* first = name.data() + Prefix.size();
    const char* last = name.data() + name.size();
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(first, last, pid);
    // The id must end the name or be followed by a dash: "stackworks-fuzz-812-a1B2c3" gives 812,
    // while "stackworks-fuzz-812x" gives 0.
    if (error != std::errc{} || end == first || (end != last && *end != '-')) return 0;
    return pid;
}

// A run that crashed or was killed never reaches its exit handler; the next run clears up
// after it. Folders of live processes are left alone.
void RemoveFoldersOfEndedRuns(const fs::path& base) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(base, error)) {
        const pid_t owner = OwnerOf(entry.path().filename().string());
        // from_chars accepts a minus sign, and kill treats zero or negative ids as process groups,
        // so those must not get past here.
        if (owner <= 0 || owner == ::getpid()) continue;
        // Signal 0 only tests for existence. Only ESRCH proves the process is gone; EPERM, for
        // instance, means it lives under another user.
        if (::kill(owner, 0) == 0 || errno != ESRCH) continue;
        std::error_code ignored;
        fs::remove_all(entry.path(), ignored);
    }
}

fs::path MakeFolder() {
    engine::Log::SetConsoleEnabled(false);
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    RemoveFoldersOfEndedRuns(base);
    // mkdtemp replaces the six X characters in place, so name holds the real path afterwards. The
    // random suffix also avoids a clash with a leftover folder whose process id has been reused.
    std::string name = (base / (std::string(Prefix) + std::to_string(::getpid()) + "-XXXXXX")).string();
    if (!::mkdtemp(name.data())) {
        std::perror("fuzz: cannot make the work folder");
        std::abort();
    }
    return name;
}

}  // namespace

const fs::path& Folder() {
    if (!folder) {
        folder = new fs::path(MakeFolder());
        std::atexit(RemoveFolder);
    }
    return *folder;
}

Corvanith::Lite::Utils::SaveEnvironment Environment() {
    Corvanith::Lite::Utils::SaveEnvironment env;
    env.folder = Folder();
    env.realtime = [] { return 5.0; };
    env.now = [] { return std::chrono::system_clock::time_point{}; };
    env.hmacKey = Corvanith::Lite::Utils::DefaultSaveKey();
    env.syncToDisk = false;
    return env;
}

void Clear() {
    std::error_code ignored;
    // Empties the folder but keeps the directory itself, because Folder goes on returning the same
    // path.
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), ignored))
        std::filesystem::remove_all(entry.path(), ignored);
}

void Put(std::string_view name, const std::uint8_t* data, std::size_t size) {
    std::ofstream(Folder() / std::string(name), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void Require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz property failed: %s\n", what);
    // Aborting makes the fuzzer record the input as a crash. It also skips the exit handler, so
    // this folder stays until a later run sweeps it.
    std::abort();
}

}  // namespace fuzzing
