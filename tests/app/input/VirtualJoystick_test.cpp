// The floating stick's geometry: where it steers for a drag, the dead zone, the full-length
// cut, which pointer owns it, and release.
#include <gtest/gtest.h>

#include "app/input/VirtualJoystick.h"

namespace {

using app::VirtualJoystick;
using engine::Vector2;

constexpr long kMouse = -1;

struct DragCase {
    const char* what;
    Vector2 drag;  // pointer offset from where it went down, window pixels (y down)
    Vector2 direction;
};

class AppVirtualJoystickDrag : public ::testing::TestWithParam<DragCase> {};

// Radius 100 and dead zone 0.2: full length at 100 px; 60 px reads (60 - 20) / 80 = 0.5.
TEST_P(AppVirtualJoystickDrag, GivesTheDirectionWithYUpTheScreen) {
    VirtualJoystick stick({100.0f, 0.2f});
    stick.Press(kMouse, {400, 300});
    stick.Drag(kMouse, Vector2{400, 300} + GetParam().drag);
    const Vector2 d = stick.Direction();
    EXPECT_NEAR(d.x, GetParam().direction.x, 1e-4f) << GetParam().what;
    EXPECT_NEAR(d.y, GetParam().direction.y, 1e-4f) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Cases, AppVirtualJoystickDrag,
                         ::testing::Values(DragCase{"no drag", {0, 0}, {0, 0}},
                                           DragCase{"inside the dead zone", {15, -10}, {0, 0}},
                                           DragCase{"at the dead zone's edge", {20, 0}, {0, 0}},
                                           DragCase{"half way past the dead zone, right", {60, 0}, {0.5f, 0}},
                                           DragCase{"up the screen is +y", {0, -60}, {0, 0.5f}},
                                           DragCase{"down the screen is -y", {0, 100}, {0, -1}},
                                           DragCase{"past the radius is cut to length 1", {-300, 0}, {-1, 0}},
                                           DragCase{"diagonal past the radius", {300, 300}, {0.70711f, -0.70711f}}));

TEST(AppVirtualJoystickTest, ReleaseStopsAndTheNextPressPlacesANewBase) {
    VirtualJoystick stick({100.0f, 0.1f});
    stick.Press(kMouse, {100, 100});
    stick.Drag(kMouse, {300, 100});
    ASSERT_GT(stick.Direction().x, 0.99f);
    stick.Release(kMouse);
    EXPECT_FALSE(stick.isHeld());
    EXPECT_EQ(stick.Direction(), Vector2::zero());
    // Floating: the base follows the new touch, so the old drag does not carry over.
    stick.Press(kMouse, {500, 500});
    EXPECT_EQ(stick.base(), (Vector2{500, 500}));
    EXPECT_EQ(stick.Direction(), Vector2::zero());
}

TEST(AppVirtualJoystickTest, OnlyThePointerThatPressedSteers) {
    VirtualJoystick stick({100.0f, 0.1f});
    stick.Press(7, {100, 100});
    stick.Press(8, {600, 600});  // a second finger does not move the base
    stick.Drag(8, {100, 0});
    EXPECT_EQ(stick.base(), (Vector2{100, 100}));
    EXPECT_EQ(stick.Direction(), Vector2::zero());
    stick.Release(8);
    EXPECT_TRUE(stick.isHeld());
    stick.Drag(7, {100, 0});
    EXPECT_NEAR(stick.Direction().y, 1.0f, 1e-4f);
}

TEST(AppVirtualJoystickTest, KnobStaysOnTheRimWhenDraggedFar) {
    VirtualJoystick stick({50.0f, 0.1f});
    stick.Press(kMouse, {0, 0});
    stick.Drag(kMouse, {0, 400});
    EXPECT_EQ(stick.knob(), (Vector2{0, 50}));
}

TEST(AppVirtualJoystickTest, CancelForgetsThePointer) {
    VirtualJoystick stick;
    stick.Press(kMouse, {0, 0});
    stick.Drag(kMouse, {200, 0});
    stick.Cancel();
    EXPECT_EQ(stick.Direction(), Vector2::zero());
    stick.Drag(kMouse, {400, 0});  // a stale drag after focus loss must not steer again
    EXPECT_FALSE(stick.isHeld());
}

}  // namespace
