#pragma once
// Test support: the animation fixture world. An engine over tests/fixtures/animation with the
// engine types and EventCounter registered, the log captured, and the "Arm" scene: a "Robot"
// with an Animator (integer "Value", float "Speed", trigger "Press") above "Base/Arm/Gripper".
//
// Its clips: Idle (default; loops over 2 s, moves Robot itself from x 0 to 4), Swing (Value 1
// or 3; loops over 1 s, turns Base from 0 to 90 degrees about y; "Tick" on Robot at 0 and
// "PickUp" on the gripper at 0.5), Lift (Value 2; 0.5 s, held at the end; raises Arm from y 1
// to 3 between 0.25 and 0.5, scales the gripper from 1 to (2, 0, 1); "PutDown" at 0.5) and
// Faulty (Value 4; a missing child, a method nobody has, an event on a missing child, and a
// good "PickUp" at 0.75 and scale track on Base); the trigger "Press" plays Lift once.

#include <gtest/gtest.h>

#include "engine/EngineTypes.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/FieldCodec.h"
#include "engine/log/ScopedLogCapture.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/animation/support/EventCounter.h"

namespace animtest {

inline std::string AnimationFixtures() { return STACKWORKS_TEST_FIXTURES "/animation"; }

class ArmScene : public ::testing::Test {
protected:
    ArmScene() {
        CallTrace().clear();
        engine::RegisterEngineTypes(engine::TypeRegistry::Global());
        engine::TypeRegistry::Global().RegisterComponent<EventCounter>("EventCounter");
        engine_.assets().SetRoot(AnimationFixtures());
        EXPECT_EQ(engine_.scenes().LoadBuildList(), "");
    }
    ~ArmScene() override { CallTrace().clear(); }

    // Loads the "Arm" scene and finds its objects.
    void LoadArm() {
        engine::Scene& scene = engine_.scenes().LoadScene(0);
        robot_ = scene.Find("Robot");
        ASSERT_NE(robot_, nullptr);
        animator_ = robot_->GetComponent<engine::Animator>();
        ASSERT_NE(animator_, nullptr);
        base_ = robot_->transform().Find("Base");
        arm_ = robot_->transform().Find("Base/Arm");
        gripper_ = robot_->transform().Find("Base/Arm/Gripper");
        ASSERT_TRUE(base_ && arm_ && gripper_);
    }

    // Runs `count` frames of `dt` seconds.
    void Frames(int count, double dt) {
        for (int i = 0; i < count; ++i) engine_.Frame(dt);
    }

    // The asset path of the clip playing, "" for none.
    std::string Playing() const {
        const engine::AnimationClip* clip = animator_->playingClip();
        return clip ? clip->AssetPath() : "";
    }

    engine::ScopedLogCapture log_;
    engine::Engine engine_;
    engine::GameObject* robot_ = nullptr;
    engine::Animator* animator_ = nullptr;
    engine::Transform* base_ = nullptr;
    engine::Transform* arm_ = nullptr;
    engine::Transform* gripper_ = nullptr;
};

}  // namespace animtest
