// The camera rig: the brain moves the main camera to the active virtual camera's pose (follow
// position plus offset, turned to the look-at target), copies its lens, picks the active one
// by priority and enable order, and approaches moving targets with exponential damping.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/log/ScopedLogCapture.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace {

using engine::Vector3;
using engine::VirtualCamera;

// The tolerance bounds each axis by itself, not the distance between the two points, and a
// tolerance of 0 demands equal values. EXPECT rather than ASSERT lets all three axes report in one
// run.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// GoogleTest builds a new instance for each test, so no engine, scene or virtual camera carries
// over through these members.
class CameraRig : public ::testing::Test {
protected:
    CameraRig() {
        engine::GameObject* main = scene_.CreateObject("Main Camera");
        camera_ = main->AddComponent<engine::Camera>();
        brain_ = main->AddComponent<engine::CameraBrain>();
        // The target is left where a new object starts. The damping test relies on that being the
        // origin: with offset (0, 10, -10) it expects the camera at exactly that point.
        target_ = &scene_.CreateObject("Target")->transform();
    }
    // One transform serves as both follow and look-at target; null leaves both unset. The camera
    // already competes for being active when this returns, without a frame having run, so callers
    // set the remaining fields before the next Frame.
    VirtualCamera& Virtual(const char* name, int priority, engine::Transform* follow) {
        VirtualCamera* v = scene_.CreateObject(name)->AddComponent<VirtualCamera>();
        v->priority = priority;
        v->follow = follow;
        v->lookAt = follow;
        return *v;
    }
    engine::Transform& Seen() const { return camera_->transform(); }

    // Members are built in this order and destroyed in reverse, so the log capture spans the
    // engine's whole life.
    engine::ScopedLogCapture log_;
    engine::Engine engine_;
    // The initializer uses engine_, so this must stay declared after it.
    engine::Scene& scene_ = engine_.scenes().CreateScene("Rig");
    engine::Camera* camera_ = nullptr;
    engine::CameraBrain* brain_ = nullptr;
    engine::Transform* target_ = nullptr;
};

TEST_F(CameraRig, MainCameraSitsAtTheOffsetLookingAtTheTargetWithTheVirtualLens) {
    target_->SetPosition({2, 0, 3});
    VirtualCamera& follow = Virtual("Follow", 10, target_);
    follow.followOffset = {0, 11, -8};
    follow.fieldOfView = 45;
    follow.orthographicSize = 7;
    engine_.Frame(0.02);
    ExpectNear(Seen().position(), {2, 11, -5}, 1e-4f, "follow position plus offset");
    // From (2, 11, -5) to the target at (2, 0, 3) the direction is (0, -11, 8), compared at unit
    // length.
    ExpectNear(Seen().forward(), Vector3{0, -11, 8}.normalized(), 1e-4f, "facing the look-at target");
    EXPECT_FLOAT_EQ(camera_->fieldOfView, 45);
    EXPECT_FLOAT_EQ(camera_->orthographicSize, 7);
    EXPECT_EQ(brain_->DrivenBy(), &follow);

    target_->SetPosition({-4, 1, 0});
    // The new pose is (-4, 1, 0) + (0, 11, -8) = (-4, 12, -8), reached in a single frame because
    // this test leaves damping at its default.
    engine_.Frame(0.02);
    ExpectNear(Seen().position(), {-4, 12, -8}, 1e-4f, "no damping: the camera snaps to a moved target");
}

TEST_F(CameraRig, WithoutTargetsTheVirtualCameraIsAFixedViewpoint) {
    VirtualCamera& fixed = Virtual("Fixed", 10, nullptr);
    fixed.transform().SetPosition({1, 5, -2});
    fixed.transform().SetEulerAngles({30, 90, 0});
    engine_.Frame(0.02);
    ExpectNear(Seen().position(), {1, 5, -2}, 1e-4f, "its own position; the offset needs a follow target");
    EXPECT_TRUE(engine::Approximately(Seen().rotation(), fixed.transform().rotation(), 1e-4f));
}

TEST_F(CameraRig, NoActiveVirtualCameraLeavesTheCameraAlone) {
    Seen().SetPosition({3, 4, 5});
    camera_->fieldOfView = 70;
    // The scene holds no virtual camera here, so the pose and lens set by hand just above must
    // survive a frame that runs the brain.
    engine_.Frame(0.02);
    ExpectNear(Seen().position(), {3, 4, 5}, 0, "untouched");
    EXPECT_FLOAT_EQ(camera_->fieldOfView, 70);
    EXPECT_EQ(brain_->DrivenBy(), nullptr);
}

// Each step of the hand-over changes which cameras are live; the winner is checked after each.
TEST_F(CameraRig, ActiveCameraIsTheHighestPriorityThenTheLatestEnabled) {
    VirtualCamera& low = Virtual("Low", 10, nullptr);
    VirtualCamera& high = Virtual("High", 20, nullptr);
    EXPECT_EQ(VirtualCamera::Active(), &high) << "higher priority, whatever the order";
    VirtualCamera& peer = Virtual("Peer", 20, nullptr);
    EXPECT_EQ(VirtualCamera::Active(), &peer) << "equal priority: the one enabled last";
    // High was enabled before Peer and has the same priority, so only a renewed place in the
    // enable order can let it win.
    high.SetEnabled(false);
    high.SetEnabled(true);
    EXPECT_EQ(VirtualCamera::Active(), &high) << "enabling again makes it the latest";
    // This switches off the object while the component itself stays enabled; either switch alone
    // has to take a camera out of the running.
    high.gameObject().SetActive(false);
    EXPECT_EQ(VirtualCamera::Active(), &peer) << "an inactive object's camera does not count";
    peer.SetEnabled(false);
    EXPECT_EQ(VirtualCamera::Active(), &low) << "a disabled camera does not count";
    // Immediate destruction takes the last candidate away before the next line asks. High is
    // inactive and Peer disabled by now, so null is the only answer left.
    engine::DestroyImmediate(&low.gameObject());
    EXPECT_EQ(VirtualCamera::Active(), nullptr);
}

TEST_F(CameraRig, BrainFollowsTheHandOverToAnotherCamera) {
    engine::Transform* other = &scene_.CreateObject("Other Target")->transform();
    other->SetPosition({5, 0, 0});
    Virtual("Player View", 10, target_).followOffset = {0, 10, 0};
    // The brain drives from Player View for one frame first, so the next frame tests a real change
    // of camera and not a first pick.
    engine_.Frame(0.02);
    VirtualCamera& zoom = Virtual("Zoom View", 30, other);
    zoom.followOffset = {0, 4, 0};
    zoom.fieldOfView = 25;
    engine_.Frame(0.02);
    ExpectNear(Seen().position(), {5, 4, 0}, 1e-4f, "the new active camera's pose");
    EXPECT_FLOAT_EQ(camera_->fieldOfView, 25);
}

// Damping d closes 1 - exp(-dt / d) of the gap per frame: the same motion whatever the frame
// rate, and never past the target.
struct DampingCase {
    // The name becomes part of the generated test's name, so it must be unique and use only
    // letters, digits and underscores.
    const char* name;
    float damping;
    double dt;
    int frames;
};

// CameraRig already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CameraRigDamping : public CameraRig, public ::testing::WithParamInterface<DampingCase> {};

TEST_P(CameraRigDamping, ApproachesAMovedTargetExponentially) {
    const DampingCase& c = GetParam();
    VirtualCamera& follow = Virtual("Follow", 10, target_);
    follow.followOffset = {0, 10, -10};
    follow.damping = c.damping;
    // This frame gives damping a pose to start from. Without it the move below would be the first
    // drive and would snap.
    engine_.Frame(c.dt);
    ExpectNear(Seen().position(), {0, 10, -10}, 1e-4f, "the first drive snaps, damping or not");

    target_->SetPosition({10, 0, 0});
    for (int i = 0; i < c.frames; ++i) engine_.Frame(c.dt);
    const double elapsed = c.dt * c.frames;
    // Remaining gaps multiply frame by frame, so only the total time counts: 0.2 s at damping 0.5
    // gives 10 * (1 - exp(-0.4)), about 3.30, in one frame or in four. Zero damping has its own
    // branch because the formula would divide by it.
    const float expectedX = c.damping > 0 ? float(10.0 * (1.0 - std::exp(-elapsed / c.damping))) : 10.0f;
    EXPECT_NEAR(Seen().position().x, expectedX, 2e-3f);
    EXPECT_NEAR(Seen().position().y, 10.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Rig, CameraRigDamping,
                         ::testing::Values(DampingCase{"one_long_frame", 0.5f, 0.2, 1},
                                           DampingCase{"same_time_in_short_frames", 0.5f, 0.05, 4},
                                           DampingCase{"slow", 2.0f, 0.1, 10}, DampingCase{"snap", 0.0f, 0.1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
