#include "FuzzFolder.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/log/Log.h"
#include "framework/save/SaveKeySetting.h"

namespace fuzzing {
namespace fs = std::filesystem;

const fs::path& Folder() {
    static const fs::path folder = [] {
        engine::Log::SetConsoleEnabled(false);
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path f = base / ("stackworks-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(f);
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(Folder(), ignored);
        });
        return f;
    }();
    return folder;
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

void Put(std::string_view name, const std::uint8_t* data, std::size_t size) {
    std::ofstream(Folder() / std::string(name), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void Require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz property failed: %s\n", what);
    std::abort();
}

}  // namespace fuzzing
