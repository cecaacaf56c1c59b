// The shipped sprite sheets: each grid matches its picture, has a cell for every item kind and
// every stat of the catalogue, and none of those cells is blank.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/log/ScopedLogCapture.h"
#include "engine/loop/Engine.h"
#include "engine/ui/SpriteSheet.h"
#include "game/GameTypes.h"
#include "game/data/ItemType.h"
#include "game/data/StatDatabase.h"

namespace {

const std::string kAssets = STACKWORKS_TEST_FIXTURES "/../../assets";

// Owns the decoded pixels: the deleter hands them back to stb_image, which allocated them. A null
// rgba means the file could not be read or decoded.
struct Picture {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, decltype(&stbi_image_free)> rgba{nullptr, stbi_image_free};
};

// Forces four channels whatever the file holds, so a pixel is always 4 bytes with alpha at offset
// 3. The flip flag is global to stb_image, so it is cleared here to keep row 0 at the top.
Picture Read(const std::string& path) {
    Picture p;
    int channels = 0;
    stbi_set_flip_vertically_on_load(0);
    p.rgba.reset(stbi_load(path.c_str(), &p.width, &p.height, &channels, 4));
    return p;
}

// Cells are numbered row by row from the top left: with 4 columns, index 5 is column 1 of row 1. A
// pixel counts when its alpha is above 128, so faint edges do not make a cell look drawn.
int OpaquePixels(const Picture& p, const engine::SpriteSheet& sheet, int index) {
    const int x0 = (index % sheet.columns) * sheet.cellSize.x, y0 = (index / sheet.columns) * sheet.cellSize.y;
    int count = 0;
    for (int y = y0; y < y0 + sheet.cellSize.y; ++y)
        for (int x = x0; x < x0 + sheet.cellSize.x; ++x) count += p.rgba.get()[(y * p.width + x) * 4 + 3] > 128;
    return count;
}

class SpriteSheetsShipped : public testing::TestWithParam<std::string> {
protected:
    SpriteSheetsShipped() {
        Corvanith::GameName::RegisterAllTypes(engine::TypeRegistry::Global());
        engine_.assets().SetRoot(kAssets);
    }
    // An error logged while loading fails the test even if every check in its body passed.
    void TearDown() override { EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0u); }

    int CellsNeeded(const std::string& sheet) {
        if (sheet == "item-icons") return static_cast<int>(DataObjects::ItemType::Size);
        if (sheet == "stat-icons") {
            auto stats = engine_.assets().Load<Corvanith::GameName::StatDatabase>("catalogues/StatDatabase");
            // Without a catalogue the count is set far too high, so the cell count check fails
            // instead of passing on zero stats.
            return stats ? static_cast<int>(stats->Stats.size()) : 1000;
        }
        if (sheet == "station-icons") return 8;  // a badge for each kind of station, the lock last
        return 1;                                // text-sprites: the coin
    }

    // Declared before the engine, so it is constructed first and destroyed last, and covers the
    // engine's whole life.
    engine::ScopedLogCapture log_;
    engine::Engine engine_;
};

TEST_P(SpriteSheetsShipped, GridMatchesThePictureAndEveryNeededCellIsDrawn) {
    const std::string name = GetParam();
    auto sheet = engine_.assets().Load<engine::SpriteSheet>("sprites/" + name);
    ASSERT_NE(sheet, nullptr);
    const Picture picture = Read(kAssets + "/sprites/" + name + ".png");
    ASSERT_NE(picture.rgba, nullptr) << stbi_failure_reason();
    EXPECT_EQ(picture.width, sheet->PictureSize().x);
    EXPECT_EQ(picture.height, sheet->PictureSize().y);
    const int needed = CellsNeeded(name);
    // Fatal, because the loop below reads every cell up to this count.
    ASSERT_GE(sheet->CellCount(), needed);
    // More than an eighth of the cell must be opaque: a 64 by 64 cell needs over 512 pixels.
    for (int i = 0; i < needed; ++i)
        EXPECT_GT(OpaquePixels(picture, *sheet, i), sheet->cellSize.x * sheet->cellSize.y / 8) << "cell " << i;
}

INSTANTIATE_TEST_SUITE_P(Sheets, SpriteSheetsShipped,
                         testing::Values("text-sprites", "item-icons", "stat-icons", "station-icons"),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             // GoogleTest names take no hyphens: item-icons becomes itemicons.
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
