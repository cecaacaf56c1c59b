// Generator production timing, on frames of exactly 0.25 s so that interval boundaries fall on
// frame boundaries.

#include <vector>

#include <gtest/gtest.h>

#include "game/zones/GeneratorBase.h"
#include "game/zones/support/ZonesWorld.h"

namespace zonestest {
namespace {

using namespace Corvanith::GameName;

constexpr double Step = 0.25;
constexpr int FramesPerInterval = 8;  // 2 s

class ZonesGeneratorProduction : public ZonesFixture {
protected:
    // Runs `frames` frames and returns the frame numbers (counted from the first frame of this
    // test) in which an item was produced.
    std::vector<int> Frames(GeneratorBase& generator, int frames) {
        std::vector<int> produced;
        engine::EventConnection listening = generator.OnStorageChanged().Connect([&](StorageChangeType change) {
            if (change == StorageChangeType::ItemAdded) produced.push_back(frame_);
        });
        for (int i = 0; i < frames; ++i) {
            ++frame_;
            World().Frame(Step);
        }
        return produced;
    }
    int frame_ = 0;
};

TEST_F(ZonesGeneratorProduction, ProducesOncePerIntervalUntilFullThenHoldsTheTimer) {
    Start("Storages");
    GeneratorBase& producer = World().Get<GeneratorBase>("Producer");
    const std::vector<int> produced = Frames(producer, 5 * FramesPerInterval);
    ASSERT_EQ(produced.size(), 3u);
    EXPECT_LE(produced[0], FramesPerInterval);
    EXPECT_EQ(produced[1] - produced[0], FramesPerInterval);
    EXPECT_EQ(produced[2] - produced[1], FramesPerInterval);
    EXPECT_EQ(producer.CurrentCapacity(), 3);
    EXPECT_FLOAT_EQ(producer.ProductionTimer(), producer.ProductionInterval());
}

TEST_F(ZonesGeneratorProduction, AfterARemovalFromFullTheNextItemTakesAFullInterval) {
    Start("Storages");
    GeneratorBase& producer = World().Get<GeneratorBase>("Producer");
    Frames(producer, 6 * FramesPerInterval);  // full for several intervals
    ASSERT_EQ(producer.CurrentCapacity(), 3);
    ASSERT_TRUE(producer.RemoveItem());
    const int removedAfter = frame_;
    const std::vector<int> produced = Frames(producer, 2 * FramesPerInterval);
    ASSERT_FALSE(produced.empty());
    EXPECT_EQ(produced.front(), removedAfter + FramesPerInterval);
    EXPECT_EQ(producer.CurrentCapacity(), 3);
}

TEST_F(ZonesGeneratorProduction, ManualGenerationNeverProducesWhateverItsTimer) {
    Start("Storages");
    GeneratorBase& manual = World().Get<GeneratorBase>("Manual");
    EXPECT_LE(manual.ProductionTimer(), 0.0f);  // the fixture leaves it already due
    EXPECT_TRUE(Frames(manual, 10 * FramesPerInterval).empty());
    EXPECT_EQ(manual.CurrentCapacity(), 0);
    EXPECT_TRUE(manual.CanProduce());
}

TEST_F(ZonesGeneratorProduction, TimeBeyondTheIntervalIsNotCarriedOver) {
    Start("Storages");
    GeneratorBase& producer = World().Get<GeneratorBase>("Producer");
    // 0.3125 s frames: 2 s is crossed 0.1875 s into the 7th frame. Dropping the excess gives
    // an item every 7 frames; carrying it over would bring the second after 6.
    std::vector<int> produced;
    engine::EventConnection listening = producer.OnStorageChanged().Connect([&](StorageChangeType change) {
        if (change == StorageChangeType::ItemAdded) produced.push_back(frame_);
    });
    for (int i = 0; i < 24; ++i) {
        ++frame_;
        World().Frame(0.3125);
    }
    ASSERT_EQ(produced.size(), 3u);
    EXPECT_EQ(produced[1] - produced[0], 7);
    EXPECT_EQ(produced[2] - produced[1], 7);
}

}  // namespace
}  // namespace zonestest
