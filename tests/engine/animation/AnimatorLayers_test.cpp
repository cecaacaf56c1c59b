// Layer clips, on the "Layers" fixture: a base clip holds Base/Arm at (0, 2, 0); the "Reach"
// layer's clip puts it at (0, 2, 4), scales the gripper (which no base clip drives) to (3, 1, 1),
// turns Base 90 degrees about y and names a child that does not exist. The layer's weight
// blends these over the base pose, only for the tracks the layer's clip has.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quaternion.h"
#include "tests/engine/animation/support/ArmScene.h"

namespace {

using engine::LogLevel;
using engine::Quaternion;
using engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << actual;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << actual;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << actual;
}

// Degrees Base is turned about y.
float YawDegrees(const engine::Transform& t) {
    const Vector3 forward = t.localRotation() * Vector3{0, 0, 1};
    return std::atan2(forward.x, forward.z) * 180.0f / 3.14159265f;
}

class AnimatorLayers : public animtest::ArmScene {
protected:
    void SetUp() override {
        engine::Scene& scene = engine_.scenes().LoadScene(2);
        robot_ = scene.Find("Robot");
        ASSERT_NE(robot_, nullptr);
        animator_ = robot_->GetComponent<engine::Animator>();
        base_ = robot_->transform().Find("Base");
        arm_ = robot_->transform().Find("Base/Arm");
        gripper_ = robot_->transform().Find("Base/Arm/Gripper");
        ASSERT_TRUE(animator_ && base_ && arm_ && gripper_);
        reach_ = animator_->GetLayerIndex("Reach");
        ASSERT_EQ(reach_, 1);
    }

    int reach_ = -1;
};

TEST_F(AnimatorLayers, TheWeightBlendsTheLayersPoseOverTheBasePose) {
    struct Case {
        float weight;
        Vector3 arm, gripperScale;
        float yaw;
    };
    const Case cases[] = {
        {0.0f, {0, 2, 0}, {1, 1, 1}, 0.0f},
        {0.25f, {0, 2, 1}, {1.5f, 1, 1}, 22.5f},
        {0.5f, {0, 2, 2}, {2, 1, 1}, 45.0f},
        {1.0f, {0, 2, 4}, {3, 1, 1}, 90.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weight);
        animator_->SetLayerWeight(reach_, c.weight);
        // Several frames: a partial weight must not creep towards the layer's pose.
        Frames(5, 0.1);
        ExpectNear(arm_->localPosition(), c.arm);
        ExpectNear(gripper_->localScale(), c.gripperScale);
        EXPECT_NEAR(YawDegrees(*base_), c.yaw, 1e-2f);
    }
}

TEST_F(AnimatorLayers, ChildrenOnlyTheLayerDrivesGoBackToTheirPoseWhenItsWeightDrops) {
    animator_->SetLayerWeight(reach_, 1.0f);
    Frames(3, 0.1);
    ExpectNear(gripper_->localScale(), {3, 1, 1});
    animator_->SetLayerWeight(reach_, 0.0f);
    Frames(1, 0.1);
    ExpectNear(gripper_->localScale(), {1, 1, 1});
    EXPECT_NEAR(YawDegrees(*base_), 0.0f, 1e-3f);
    ExpectNear(arm_->localPosition(), {0, 2, 0});
    // At weight 0 the layer leaves its children alone: what code sets there stays.
    gripper_->SetLocalScale({5, 5, 5});
    Frames(2, 0.1);
    ExpectNear(gripper_->localScale(), {5, 5, 5});
}

TEST_F(AnimatorLayers, ALayerClipsMissingChildIsSkippedWithOneWarningAndItsEventsAreNotCalled) {
    animator_->SetLayerWeight(reach_, 1.0f);
    Frames(4, 0.1);
    ExpectNear(arm_->localPosition(), {0, 2, 4});
    std::size_t missing = 0;
    for (const engine::LogRecord& r : log_.Records())
        missing += r.level == LogLevel::Warning && r.message.find("Base/Missing") != std::string::npos &&
                   r.message.find("animations/Reach") != std::string::npos;
    EXPECT_EQ(missing, 1u);
    EXPECT_EQ(animtest::CallCount("Gripper:PickUp"), 0);
}

TEST_F(AnimatorLayers, DisablingTheAnimatorPutsTheLayersChildrenBack) {
    animator_->SetLayerWeight(reach_, 1.0f);
    Frames(2, 0.1);
    animator_->SetEnabled(false);
    ExpectNear(gripper_->localScale(), {1, 1, 1});
    EXPECT_NEAR(YawDegrees(*base_), 0.0f, 1e-3f);
    animator_->SetEnabled(true);
    Frames(2, 0.1);
    ExpectNear(gripper_->localScale(), {3, 1, 1});
}

}  // namespace
