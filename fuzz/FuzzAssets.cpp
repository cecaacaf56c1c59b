/*
 * Builds an assets folder inside the fuzzing work folder once per process, then overwrites one
 * file in it for each input. Callers load the result through the asset path that FuzzedAsset
 * returns.
 */
#include "FuzzAssets.h"

#include <fstream>
#include <string>

#include "FuzzFolder.h"

namespace fuzzing {
namespace fs = std::filesystem;

const fs::path& AssetsRoot() {
    static const fs::path root = [] {
        const fs::path made = Folder() / "assets";
        fs::create_directories(made / "fuzzed");
        for (const fs::directory_entry& entry : fs::directory_iterator(STACKWORKS_DEFAULT_ASSETS_DIR))
            fs::create_symlink(entry.path(), made / entry.path().filename());
        return made;
    }();
    return root;
}

std::string FuzzedAsset(std::string_view name, const std::uint8_t* data, std::size_t size) {
    const std::string path = "fuzzed/" + std::string(name);
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the path is returned.
    std::ofstream(AssetsRoot() / (path + ".json"), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

}  // namespace fuzzing
