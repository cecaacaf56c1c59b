// Writes the game's sprite sheets as PNGs into a folder: stackworks-sprite-sheets OUT_DIR.
// Every cell is kCell pixels square; the sheets' JSON (assets/sprites/*.json) must match.
// The item label textures go into the folder's sibling "textures" (assets/textures).
#include <filesystem>
#include <iostream>

#include "tools/sprite-sheets/Icons.h"
#include "tools/sprite-sheets/Labels.h"
#include "tools/sprite-sheets/StationIcons.h"

namespace {
constexpr int kCell = 64;
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: stackworks-sprite-sheets OUT_DIR\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code error;
    std::filesystem::create_directories(out, error);
    std::vector<sprites::Sheet> sheets = sprites::Sheets();
    sheets.push_back(sprites::StationIcons());
    for (const sprites::Sheet& sheet : sheets) {
        sprites::Canvas canvas(kCell, sheet.columns, sheet.rows);
        for (std::size_t i = 0; i < sheet.icons.size(); ++i) {
            canvas.Cell(int(i));
            sheet.icons[i](canvas);
        }
        const std::string path = (out / (sheet.name + ".png")).string();
        if (!canvas.WritePng(path)) {
            std::cerr << "stackworks-sprite-sheets: cannot write " << path << "\n";
            return 1;
        }
    }
    if (!sprites::WriteLabels((out / ".." / "textures").lexically_normal())) return 1;
    return 0;
}
