// The camera zoom on a camera action: the lens table of each phase (out-quad steps, stopping
// short of the end), the hold and the return to the player, a second action during the hold,
// actions lost while the controller is disabled; and the follower that copies a position.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraController.h"
#include "game/camera/support/CameraWorld.h"
#include "game/economy/GameplayEvents.h"

namespace {

using Corvanith::GameName::CameraController;
using Corvanith::GameName::GameplayEvents;

// Frames of 0.125 s against a zoom of 0.5 s: t steps by 0.25 per frame.
constexpr double kFrame = 0.125;

// The zoomed camera after one frame: whom it follows (and looks at) and its lens.
struct LensRow {
    std::string target;
    float fieldOfView;
    float orthoSize;
};

class CameraZoom : public cameratest::CameraFixture {
protected:
    void SetUp() override {
        Start("Zoom");
        World().Frame(kFrame);  // started, and the frame time the action's first update reads
    }
    engine::VirtualCamera& Zoomed() { return World().Get<engine::VirtualCamera>("Follow Camera"); }
    void Action(const char* target) { GameplayEvents::InvokeCameraAction(&World().Object(target).transform()); }
    LensRow Row() {
        const engine::VirtualCamera& v = Zoomed();
        const std::string follow = v.follow ? v.follow->Name() : "none";
        EXPECT_EQ(v.follow, v.lookAt) << "follow and look-at move together";
        return LensRow{follow, v.fieldOfView, v.orthographicSize};
    }
    // The row now, then after each of `frames` more frames.
    std::vector<LensRow> Rows(int frames) {
        std::vector<LensRow> rows{Row()};
        for (int i = 0; i < frames; ++i) {
            World().Frame(kFrame);
            rows.push_back(Row());
        }
        return rows;
    }
    static void ExpectRows(const std::vector<LensRow>& actual, const std::vector<LensRow>& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(actual[i].target, expected[i].target) << "row " << i;
            EXPECT_NEAR(actual[i].fieldOfView, expected[i].fieldOfView, 1e-4f) << "row " << i;
            EXPECT_NEAR(actual[i].orthoSize, expected[i].orthoSize, 1e-4f) << "row " << i;
        }
    }
};

// Lens from (60, 8) to (40, 4): e = 0.4375, 0.75, 0.9375, 1, 0.9375 at t = 0.25 .. 1.25, the
// first in the frame of the action; the hold of 1 s is eight frames; the way back mirrors it.
TEST_F(CameraZoom, PhasesStepTheLensByTheCurveAndStopShortOfTheEnd) {
    Action("Step Target");
    const std::vector<LensRow> step{{"Step Target", 51.25f, 6.25f},
                                    {"Step Target", 45.0f, 5.0f},
                                    {"Step Target", 41.25f, 4.25f},
                                    {"Step Target", 40.0f, 4.0f},
                                    {"Step Target", 41.25f, 4.25f}};
    std::vector<LensRow> expected = step;
    for (int i = 0; i < 8; ++i) expected.push_back({"Step Target", 41.25f, 4.25f});  // holding
    const std::vector<LensRow> back{{"Player", 48.75f, 5.75f},
                                    {"Player", 55.0f, 7.0f},
                                    {"Player", 58.75f, 7.75f},
                                    {"Player", 60.0f, 8.0f},
                                    {"Player", 58.75f, 7.75f}};
    expected.insert(expected.end(), back.begin(), back.end());
    for (int i = 0; i < 4; ++i) expected.push_back({"Player", 58.75f, 7.75f});  // over: 93.75 % of the way
    ExpectRows(Rows(static_cast<int>(expected.size()) - 1), expected);
}

TEST_F(CameraZoom, MainCameraShowsWhatTheZoomedCameraAsks) {
    Action("Step Target");
    World().Frame(kFrame);
    const engine::Camera& main = World().Get<engine::Camera>("Main Camera");
    EXPECT_FLOAT_EQ(main.fieldOfView, 45.0f);
    EXPECT_FLOAT_EQ(main.orthographicSize, 5.0f);
    const engine::Vector3 at = main.transform().position();
    EXPECT_NEAR(at.x, 4.0f, 1e-4f) << "over the step target (4, 0, 2) by the offset (0, 10, -6)";
    EXPECT_NEAR(at.y, 10.0f, 1e-4f);
    EXPECT_NEAR(at.z, -4.0f, 1e-4f);
}

// Holding on the first target (lens 41.25): the second action retargets at once and starts
// again from the stored 60, not from the lens's 41.25 (which would give 40.70); the first
// sequence's return to the player, due eight frames into the hold, never comes.
TEST_F(CameraZoom, SecondActionDuringTheHoldRestartsFromTheStoredLens) {
    Action("Step Target");
    for (int i = 0; i < 6; ++i) World().Frame(kFrame);
    ASSERT_NEAR(Zoomed().fieldOfView, 41.25f, 1e-4f) << "holding";
    Action("Other Step Target");
    std::vector<LensRow> expected{{"Other Step Target", 51.25f, 6.25f},
                                  {"Other Step Target", 45.0f, 5.0f},
                                  {"Other Step Target", 41.25f, 4.25f},
                                  {"Other Step Target", 40.0f, 4.0f},
                                  {"Other Step Target", 41.25f, 4.25f}};
    for (int i = 0; i < 8; ++i) expected.push_back({"Other Step Target", 41.25f, 4.25f});
    expected.push_back({"Player", 48.75f, 5.75f});
    ExpectRows(Rows(static_cast<int>(expected.size()) - 1), expected);
}

TEST_F(CameraZoom, ActionsWhileDisabledAreLostNotQueued) {
    CameraController& controller = World().Get<CameraController>("Camera Controller");
    controller.SetEnabled(false);
    Action("Step Target");
    controller.SetEnabled(true);
    ExpectRows(Rows(3), std::vector<LensRow>(4, {"Player", 60.0f, 8.0f}));
    Action("Other Step Target");
    EXPECT_EQ(Row().target, "Other Step Target") << "enabled again, it listens again";
}

TEST_F(CameraZoom, DeactivatedControllerObjectStopsListeningToo) {
    World().Object("Camera Controller").SetActive(false);
    Action("Step Target");
    EXPECT_EQ(Row().target, "Player");
    EXPECT_FLOAT_EQ(Row().fieldOfView, 60.0f);
}

TEST_F(CameraZoom, FollowerCopiesThePositionOnly) {
    engine::Transform& player = World().Object("Player").transform();
    engine::Transform& marker = World().Object("Marker").transform();
    const engine::Quaternion turned = marker.rotation();
    player.SetPosition({3, 1, -2});
    player.SetEulerAngles({0, 90, 45});
    player.SetLocalScale({2, 2, 2});
    World().Frame(kFrame);
    EXPECT_EQ(marker.position(), (engine::Vector3{3, 1, -2}));
    EXPECT_TRUE(engine::Approximately(marker.rotation(), turned)) << "its own 30 degrees, not the target's turn";
    EXPECT_EQ(marker.localScale(), engine::Vector3::one());
}

}  // namespace
