// The touch-gesture stand-in: the pointer stick wins over the keys, WASD and arrows combine
// into one direction no longer than 1, and listeners hear every frame, a stop included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/GestureInput.h"
#include "engine/log/ScopedLogCapture.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace {

using engine::GestureInput;
using engine::Key;
using engine::Vector2;

struct KeysCase {
    const char* name;
    std::vector<Key> held;
    Vector2 expected;
};

class MovementGestureKeys : public ::testing::TestWithParam<KeysCase> {};

// Uses a pointer input that was not steered, so the keyboard alone decides the direction.
TEST_P(MovementGestureKeys, HeldKeysGiveOneDirection) {
    engine::Keyboard keys;
    for (Key k : GetParam().held) keys.QueuePress(k);
    // No release is queued, so the keys must still count as held several frames after the press,
    // not just in the frame where it arrived.
    for (int i = 0; i < 4; ++i) keys.BeginFrame();
    const Vector2 d = GestureInput::ReadDirection(engine::MoveInput{}, &keys);
    EXPECT_TRUE(engine::Approximately(d, GetParam().expected, 1e-5f)) << d;
}

// This is 1/sqrt(2), the share of each axis in a diagonal of length 1.
const float kDiag = 0.70710678f;

// Opposite keys cancel out, and two keys for the same direction count once: W with the up arrow
// must give length 1, not 2.
INSTANTIATE_TEST_SUITE_P(
    Movement, MovementGestureKeys,
    ::testing::Values(
        KeysCase{"none", {}, {0, 0}}, KeysCase{"w", {Key::W}, {0, 1}}, KeysCase{"s", {Key::S}, {0, -1}},
        KeysCase{"a", {Key::A}, {-1, 0}}, KeysCase{"d", {Key::D}, {1, 0}}, KeysCase{"up", {Key::UpArrow}, {0, 1}},
        KeysCase{"left", {Key::LeftArrow}, {-1, 0}}, KeysCase{"w_d", {Key::W, Key::D}, {kDiag, kDiag}},
        KeysCase{"down_left", {Key::DownArrow, Key::LeftArrow}, {-kDiag, -kDiag}},
        KeysCase{"w_s_cancel", {Key::W, Key::S}, {0, 0}}, KeysCase{"w_and_up_once", {Key::W, Key::UpArrow}, {0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// W stays held throughout, so each change of result comes from the pointer alone.
TEST(MovementGesture, PointerWinsOverKeysEvenInsideItsDeadZone) {
    engine::Keyboard keys;
    keys.QueuePress(Key::W);
    keys.BeginFrame();
    engine::MoveInput pointer;
    pointer.Steer({0.5f, 0});
    EXPECT_EQ(GestureInput::ReadDirection(pointer, &keys), (Vector2{0.5f, 0}));
    // Steering by zero is not the same as letting go: the pointer still has control and masks the
    // held key until Release.
    pointer.Steer({0, 0});
    EXPECT_EQ(GestureInput::ReadDirection(pointer, &keys), (Vector2{0, 0}));
    pointer.Release();
    EXPECT_EQ(GestureInput::ReadDirection(pointer, &keys), (Vector2{0, 1}));
    // A null keyboard is valid input and reads as no keys.
    EXPECT_EQ(GestureInput::ReadDirection(pointer, nullptr), (Vector2{0, 0})) << "keys switched off";
}

// Drives the component through whole engine frames and records what its listeners receive.
TEST(MovementGesture, ListenersHearEveryFrameFromTheSharedStickAndAStopWhenDisabled) {
    engine::ScopedLogCapture log;
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("Gestures");
    auto* gestures = scene.CreateObject("Input")->AddComponent<GestureInput>();
    std::vector<Vector2> heard;
    auto connection = gestures->OnMove.Connect([&](Vector2 d) { heard.push_back(d); });

    engine::MoveInput::Shared().Steer({0, -1});
    engine.Frame(0.02);
    engine.Frame(0.02);
    // The shared stick is one object used beyond this test, so letting go of it here also keeps
    // the steering from leaking into later tests.
    engine::MoveInput::Shared().Release();
    engine.Frame(0.02);
    // Three frames gave three entries; disabling and the frame after it may add just one more, the
    // final zero, so a disabled component doesn't keep reporting.
    gestures->SetEnabled(false);
    engine.Frame(0.02);

    EXPECT_EQ(heard, (std::vector<Vector2>{{0, -1}, {0, -1}, {0, 0}, {0, 0}}));
    EXPECT_EQ(gestures->Direction(), (Vector2{0, 0}));
}

}  // namespace
