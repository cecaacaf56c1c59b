#pragma once
// The game's sprite sheets and the icon drawn into each of their cells, in index order.

#include <string>
#include <vector>

#include "tools/sprite-sheets/Canvas.h"

namespace sprites {

using DrawIcon = void (*)(Canvas&);

struct Sheet {
    std::string name;  // the file name without .png, and the name rich text and images use
    int columns, rows;
    std::vector<DrawIcon> icons;
};

// text-sprites (0: the coin), item-icons (one per item kind, by its number) and stat-icons
// (one per stat of the stat catalogue, in its order).
std::vector<Sheet> Sheets();

}  // namespace sprites
