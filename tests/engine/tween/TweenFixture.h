#pragma once
// Test support for the tween tests: an engine, a scene, objects to animate and frame stepping.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "tests/engine/support/Recorder.h"

namespace tweentest {

class TweenTest : public enginetest::RecorderTest {
protected:
    engine::Engine engine_;
    engine::Scene& scene_ = engine_.scenes().CreateScene("Tweens");
    std::vector<std::string> trace_;

    engine::Transform& Make(const char* name) { return scene_.CreateObject(name)->transform(); }
    void Frames(int count, double dt = 0.1) {
        for (int i = 0; i < count; ++i) engine_.Frame(dt);
    }
    // A callback that writes `line` into trace_.
    std::function<void()> Note(std::string line) {
        return [this, line] { trace_.push_back(line); };
    }
};

}  // namespace tweentest

#define EXPECT_VEC_NEAR(actual, expected)                           \
    EXPECT_TRUE(engine::Approximately((actual), (expected), 1e-4f)) \
        << "got " << (actual).x << ", " << (actual).y << ", " << (actual).z
