// The settings model: volumes step by tenths within 0..1, the cap cycles through its list,
// and Changed is raised once for each real change, with the new values.
#include "game/settings/Settings.h"

#include <gtest/gtest.h>

#include <vector>

namespace Corvanith::GameName {
namespace {

class SettingsModel : public testing::Test {
protected:
    // Each raise stores a copy of the values, so the tests can check both how often Changed fired
    // and what it carried each time.
    SettingsModel() {
        connection_ = settings_.Changed.Connect([this](const SettingsValues& v) { raised_.push_back(v); });
    }
    Settings settings_;
    std::vector<SettingsValues> raised_;
    engine::EventConnection connection_;
};

TEST_F(SettingsModel, VolumesStepByTenthsAndStopAtTheEnds) {
    const struct {
        const char* name;
        float start;
        int steps;
        float expected;
    } cases[] = {
        {"up one", 0.6f, 1, 0.7f},
        {"down one", 0.6f, -1, 0.5f},
        {"stops at full", 0.9f, 3, 1.0f},
        {"stops at silence", 0.1f, -5, 0.0f},
        {"off-grid snaps first", 0.75f, -1, 0.7f},
    };
    for (const auto& c : cases) {
        SettingsValues start;
        start.musicVolume = c.start;
        start.effectsVolume = c.start;
        // The same model serves all the cases, so this also clears what the previous one left.
        settings_.Set(start);
        settings_.StepMusic(c.steps);
        settings_.StepEffects(c.steps);
        EXPECT_NEAR(settings_.values().musicVolume, c.expected, 1e-6) << c.name;
        EXPECT_NEAR(settings_.values().effectsVolume, c.expected, 1e-6) << c.name;
    }
}

TEST_F(SettingsModel, ChangedIsRaisedOncePerChangeAndNotForTheSameValues) {
    settings_.SetMuted(true);
    settings_.SetMuted(true);
    // Ten tenths reach full from anywhere in the range, and the step counts as one change.
    // Together with the first mute and the fullscreen switch that makes three raises.
    settings_.StepMusic(10);
    settings_.StepMusic(1);  // already at full
    settings_.SetFullscreen(true);
    ASSERT_EQ(raised_.size(), 3u);
    EXPECT_TRUE(raised_[0].muted);
    EXPECT_FLOAT_EQ(raised_[1].musicVolume, 1.0f);
    EXPECT_TRUE(raised_[2].fullscreen);
    EXPECT_EQ(raised_.back(), settings_.values());
}

TEST_F(SettingsModel, TheCapCyclesThroughItsListAndBackToTheStart) {
    std::vector<int> seen;
    for (std::size_t i = 0; i < kFrameRateCaps.size(); ++i) {
        settings_.CycleFrameRateCap();
        seen.push_back(settings_.values().frameRateCap);
    }
    // As many steps as the list has entries must end on the starting cap, here 60. The value 0
    // stands for no limit.
    EXPECT_EQ(seen, (std::vector<int>{120, 0, 30, 60}));
    EXPECT_EQ(FrameRateCapText(0), "UNLIMITED");
    EXPECT_EQ(FrameRateCapText(30), "30");
}

TEST_F(SettingsModel, SetKeepsValuesInRange) {
    SettingsValues wild;
    wild.musicVolume = 3.0f;
    wild.effectsVolume = -1.0f;
    // 45 is not in the list, so the default cap is expected, not the nearest one.
    wild.frameRateCap = 45;
    settings_.Set(wild);
    EXPECT_FLOAT_EQ(settings_.values().musicVolume, 1.0f);
    EXPECT_FLOAT_EQ(settings_.values().effectsVolume, 0.0f);
    EXPECT_EQ(settings_.values().frameRateCap, SettingsValues{}.frameRateCap);
    EXPECT_EQ(VolumeText(settings_.values().musicVolume), "100%");
}

}  // namespace
}  // namespace Corvanith::GameName
