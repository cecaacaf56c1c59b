// The confiner moves a view sideways until its footprint on the floor (the floor points under
// the middles of the screen's edges) lies inside the box, lets a footprint larger than the box
// overhang on the side away from the camera, and leaves views inside the box, or reaching the
// horizon, alone.
#include <gtest/gtest.h>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraConfiner.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/log/ScopedLogCapture.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using engine::ViewLens;

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

class CameraConfinerTest : public ::testing::Test {
protected:
    engine::CameraConfiner& Box(Vector3 size) {
        auto* confiner = scene_.CreateObject("Bounds")->AddComponent<engine::CameraConfiner>();
        confiner->size = size;
        return *confiner;
    }

    engine::ScopedLogCapture log_;
    engine::Engine engine_;
    engine::Scene& scene_ = engine_.scenes().CreateScene("Confiner");
};

// Straight down, screen up along +z: the footprint is a plain rectangle around the camera.
const Quaternion kDown = Quaternion::Euler(90, 0, 0);
// Orthographic size 2 at 3:2: the footprint reaches 3 across and 2 up and down the screen.
const ViewLens kOrtho{60.0f, true, 2.0f, 1.5f};
// 90 degrees of vertical view, square: from height 4 the footprint reaches 4 every way.
const ViewLens kWide{90.0f, false, 5.0f, 1.0f};
// 60 degrees, square, pitched 45 degrees down: the footprint runs from 4 / tan 75 to 4 / tan 15
// ahead of the camera at height 4.
const Quaternion kTilted = Quaternion::Euler(45, 0, 0);
const ViewLens kSixty{60.0f, false, 5.0f, 1.0f};

struct ConfineCase {
    const char* name;
    Vector3 boxSize;
    Quaternion rotation;
    ViewLens lens;
    Vector3 position, expected;
};

class CameraConfinerCases : public CameraConfinerTest, public ::testing::WithParamInterface<ConfineCase> {};

TEST_P(CameraConfinerCases, MovesTheFootprintInsideTheBox) {
    const ConfineCase& c = GetParam();
    ExpectNear(Box(c.boxSize).Confine(c.position, c.rotation, c.lens), c.expected, c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Rig, CameraConfinerCases,
    ::testing::Values(
        // A 20 x 10 box: the orthographic camera may range over x -7..7 and z -3..3.
        ConfineCase{"middle_untouched", {20, 0, 10}, kDown, kOrtho, {1, 5, -1}, {1, 5, -1}},
        ConfineCase{"east_wall", {20, 0, 10}, kDown, kOrtho, {9, 5, 0}, {7, 5, 0}},
        ConfineCase{"west_wall", {20, 0, 10}, kDown, kOrtho, {-9.5f, 5, 1}, {-7, 5, 1}},
        ConfineCase{"north_wall", {20, 0, 10}, kDown, kOrtho, {0, 5, 4}, {0, 5, 3}},
        ConfineCase{"south_wall", {20, 0, 10}, kDown, kOrtho, {2, 5, -8}, {2, 5, -3}},
        ConfineCase{"corner", {20, 0, 10}, kDown, kOrtho, {8, 5, -4}, {7, 5, -3}},
        ConfineCase{"wider_than_the_box_is_centred", {4, 0, 10}, kDown, kOrtho, {1.5f, 5, 2}, {0, 5, 2}},
        // Perspective: the reach grows with the height.
        ConfineCase{"perspective_east", {20, 0, 10}, kDown, kWide, {8, 4, 0}, {6, 4, 0}},
        ConfineCase{"perspective_north", {20, 0, 10}, kDown, kWide, {0, 4, 3}, {0, 4, 1}},
        ConfineCase{"perspective_higher_reaches_further", {20, 0, 10}, kDown, kWide, {8, 5, 0}, {5, 5, 0}},
        // Tilted: the far edge (14.93 ahead) stops at the north side, the near one (1.07 ahead)
        // at the south side.
        ConfineCase{"tilted_far_edge", {40, 0, 40}, kTilted, kSixty, {0, 4, 10}, {0, 4, 20 - 14.9282f}},
        ConfineCase{"tilted_near_edge", {40, 0, 40}, kTilted, kSixty, {0, 4, -30}, {0, 4, -20 - 1.0718f}},
        ConfineCase{"tilted_middle_untouched", {40, 0, 40}, kTilted, kSixty, {3, 4, -2}, {3, 4, -2}},
        // Deeper (13.86) than the box (10) and the camera behind it: the near edge goes on the
        // south side and the whole overhang to the far side; across, seen straight on, the
        // 6.53 wide footprint in a 4 wide box overhangs both sides by 1.27.
        ConfineCase{
            "tilted_too_deep_overhangs_far_side", {40, 0, 10}, kTilted, kSixty, {0, 4, 7}, {0, 4, -5 - 1.0718f}},
        ConfineCase{"tilted_too_wide_overhangs_both_sides", {4, 0, 40}, kTilted, kSixty, {1, 4, 0}, {0, 4, 0}},
        // Level with the floor the top edge sees the horizon: nothing to keep over the box.
        ConfineCase{"horizon_not_confined", {20, 0, 10}, Quaternion::identity(), kSixty, {50, 1, 50}, {50, 1, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraConfinerTest, BoxFollowsTheObjectsPositionAndScaleButNotItsRotation) {
    engine::CameraConfiner& confiner = Box({10, 2, 4});
    confiner.center = {1, 1, 0};
    confiner.transform().SetPosition({10, 0, 0});
    confiner.transform().SetLocalScale({2, 1, 1});
    confiner.transform().SetEulerAngles({0, 90, 0});
    const engine::Bounds box = confiner.WorldBox();
    ExpectNear(box.center, {12, 1, 0}, "centre scaled and moved");
    ExpectNear(box.size(), {20, 2, 4}, "size scaled, axes kept");
    // The floor is the box's bottom, y = 0: a straight-down ortho view is kept 3 inside x 2..22.
    ExpectNear(confiner.Confine({0, 5, 0}, kDown, kOrtho), {5, 5, 0}, "the floor plane is the box's bottom");
}

TEST_F(CameraConfinerTest, BrainConfinesTheActiveCameraForItsAspect) {
    engine::GameObject* main = scene_.CreateObject("Main Camera");
    engine::Camera* camera = main->AddComponent<engine::Camera>();
    camera->orthographic = true;
    main->AddComponent<engine::CameraBrain>()->aspect = 1.5f;
    engine::Transform& target = scene_.CreateObject("Target")->transform();
    target.SetPosition({9, 0, 0});
    auto* view = scene_.CreateObject("View")->AddComponent<engine::VirtualCamera>();
    view->follow = &target;
    view->followOffset = {0, 5, 0};
    view->orthographicSize = 2;
    view->transform().SetRotation(kDown);
    view->confiner = &Box({20, 0, 10});
    engine_.Frame(0.02);
    ExpectNear(camera->transform().position(), {7, 5, 0}, "3 across at 3:2, so 7 is the east limit");
}

// The brain keeps its last answer while nothing it reads has changed: a change of any one of
// the box, the lens or the offset, with the target standing still, moves the camera at once.
TEST_F(CameraConfinerTest, BrainReconfinesWhenOnlyTheBoxTheLensOrTheOffsetChanges) {
    struct Rig {
        engine::CameraBrain* brain;
        engine::VirtualCamera* view;
        engine::CameraConfiner* box;
    };
    struct Case {
        const char* name;
        void (*change)(Rig&);
        Vector3 expected;
    };
    const Case cases[] = {
        {"a narrower box",
         [](Rig& r) {
             r.box->size = {16, 0, 10};
         },
         {5, 5, 0}},
        {"the box moved",
         [](Rig& r) {
             r.box->transform().SetPosition({-2, 0, 0});
         },
         {5, 5, 0}},
        {"the box scaled",
         [](Rig& r) {
             r.box->transform().SetLocalScale({0.8f, 1, 1});
         },
         {5, 5, 0}},
        {"the box's centre",
         [](Rig& r) {
             r.box->center = {-2, 0, 0};
         },
         {5, 5, 0}},
        {"a squarer screen", [](Rig& r) { r.brain->aspect = 1.0f; }, {8, 5, 0}},
        {"a smaller view", [](Rig& r) { r.view->orthographicSize = 1; }, {8.5f, 5, 0}},
        {"another offset",
         [](Rig& r) {
             r.view->followOffset = {-3, 5, 1};
         },
         {6, 5, 1}},
    };
    for (const Case& c : cases) {
        engine::Scene& scene = engine_.scenes().CreateScene(c.name);
        engine::GameObject* main = scene.CreateObject("Main Camera");
        engine::Camera* camera = main->AddComponent<engine::Camera>();
        camera->orthographic = true;
        Rig rig{main->AddComponent<engine::CameraBrain>(),
                scene.CreateObject("View")->AddComponent<engine::VirtualCamera>(),
                scene.CreateObject("Bounds")->AddComponent<engine::CameraConfiner>()};
        rig.brain->aspect = 1.5f;
        rig.box->size = {20, 0, 10};
        engine::Transform& target = scene.CreateObject("Target")->transform();
        target.SetPosition({9, 0, 0});
        rig.view->follow = &target;
        rig.view->followOffset = {0, 5, 0};
        rig.view->orthographicSize = 2;
        rig.view->transform().SetRotation(kDown);
        rig.view->confiner = rig.box;
        engine_.Frame(0.02);
        engine_.Frame(0.02);
        ExpectNear(camera->transform().position(), {7, 5, 0}, c.name);
        c.change(rig);
        engine_.Frame(0.02);
        ExpectNear(camera->transform().position(), c.expected, c.name);
        engine_.scenes().UnloadScene(scene);
        engine_.Frame(0.02);
    }
}

}  // namespace
