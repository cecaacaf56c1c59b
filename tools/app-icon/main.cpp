// Writes the application icon at each of its sizes into a folder: stackworks-app-icon OUT_DIR
// writes OUT_DIR/<N>x<N>.png.
#include <filesystem>
#include <iostream>
#include <string>

#include "tools/app-icon/AppIcon.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: stackworks-app-icon OUT_DIR\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code error;
    std::filesystem::create_directories(out, error);
    for (const int size : appicon::Sizes()) {
        sprites::Canvas canvas(size, 1, 1);
        appicon::Draw(canvas);
        const std::string path = (out / (std::to_string(size) + "x" + std::to_string(size) + ".png")).string();
        if (!canvas.WritePng(path)) {
            std::cerr << "stackworks-app-icon: cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
