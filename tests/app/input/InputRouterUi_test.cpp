// Presses go to the UI model's buttons before the stick: a press on a button clicks it and
// never steers, a press beside it steers as before.
#include <gtest/gtest.h>

#include "app/input/SdlInput.h"
#include "app/input/support/ButtonRig.h"

namespace {

SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event Touch(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 7;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The rig, driven by SDL events.
struct UiRig : ButtonRig {
    void Send(const SDL_Event& e) { app::RouteSdlEvent(router, e, 1000, 500); }
};

TEST(UiInputRouter, MouseClickOnAButtonClicksAndNeverSteers) {
    UiRig rig;
    rig.Send(Mouse(SDL_MOUSEBUTTONDOWN, 50, 50));
    rig.Send(MouseMotion(50, 400));
    EXPECT_FALSE(rig.Steering());
    EXPECT_FALSE(rig.router.joystick().isHeld());
    rig.Send(MouseMotion(60, 60));
    rig.Send(Mouse(SDL_MOUSEBUTTONUP, 60, 60));
    EXPECT_EQ(rig.clicks, 1);
}

TEST(UiInputRouter, PressBesideTheButtonSteersAndReleaseOverItDoesNotClick) {
    UiRig rig;
    rig.Send(Mouse(SDL_MOUSEBUTTONDOWN, 500, 300));
    rig.Send(MouseMotion(500, 100));
    EXPECT_TRUE(rig.Steering());
    rig.Send(Mouse(SDL_MOUSEBUTTONUP, 50, 50));
    EXPECT_FALSE(rig.Steering());
    EXPECT_EQ(rig.clicks, 0);
}

TEST(UiInputRouter, FingerOnAButtonClicksInWindowCoordinates) {
    UiRig rig;
    rig.Send(Touch(SDL_FINGERDOWN, 0.1f, 0.1f));  // (100, 50) in the window
    rig.Send(Touch(SDL_FINGERMOTION, 0.1f, 0.9f));
    EXPECT_FALSE(rig.Steering());
    rig.Send(Touch(SDL_FINGERUP, 0.15f, 0.15f));
    EXPECT_EQ(rig.clicks, 1);
    // The same finger at x = 0.3 is 300 px in: beside the 200 px button, so it steers.
    rig.Send(Touch(SDL_FINGERDOWN, 0.3f, 0.1f));
    rig.Send(Touch(SDL_FINGERMOTION, 0.5f, 0.1f));
    EXPECT_TRUE(rig.Steering());
}

TEST(UiInputRouter, ResetDropsAPressHeldOnAButton) {
    UiRig rig;
    rig.Send(Mouse(SDL_MOUSEBUTTONDOWN, 50, 50));
    rig.router.Reset();
    rig.Send(Mouse(SDL_MOUSEBUTTONUP, 50, 50));
    EXPECT_EQ(rig.clicks, 0);
}

}  // namespace
