// SDL events through the desktop's translation, made by hand (no window): keys reach the
// keyboard once (repeats dropped), shortcuts are reported, mouse and fingers steer the move
// input, and mouse events that SDL makes up from touches do not count twice.
#include <gtest/gtest.h>

#include "app/input/SdlInput.h"
#include "engine/input/Keyboard.h"
#include "engine/input/MoveInput.h"

namespace {

using app::WindowAction;

// Feeds hand-made SDL events through RouteSdlEvent and checks what comes out at the keyboard, the
// move input and the returned window action. Keys and the stick arrive in two stages, so the order
// of calls matters: key events show after the keyboard's BeginFrame, and a drag shows after the
// router's Publish. Reset drops both kinds of held input. The small builders fill in just the
// fields that these tests need and leave the rest zero.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode code, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.repeat = repeat;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mod;
    return e;
}

// A which of SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch; the default 0
// stands for a real mouse.
SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event Motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Finger positions are fractions of the window, not pixels: in the 1000 by 500 window used here,
// (0.5, 0.5) is (500, 250). The finger id is fixed, so a down, a motion and an up belong to one
// finger.
SDL_Event Finger(Uint32 type, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = 3;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The router is declared last because it is built from the two inputs above it, which must exist
// first and outlive it.
struct Rig {
    engine::Keyboard keyboard;
    engine::MoveInput move;
    app::InputRouter router{keyboard, move};
    WindowAction Send(const SDL_Event& e) { return app::RouteSdlEvent(router, e, 1000, 500); }
};

TEST(AppInputRouterTest, KeysReachTheKeyboardAndRepeatsAreDropped) {
    Rig rig;
    rig.Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W));
    // The last argument marks this as the system's auto-repeat of a held key, not a new press.
    rig.Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W, KMOD_NONE, 1));
    rig.keyboard.BeginFrame();
    EXPECT_TRUE(rig.keyboard.GetKeyDown(engine::Key::W));
    rig.Send(KeyEvent(SDL_KEYUP, SDL_SCANCODE_W));
    rig.keyboard.BeginFrame();
    EXPECT_TRUE(rig.keyboard.GetKeyUp(engine::Key::W));
    // One more frame after the release: a repeat that had been queued as a press of its own could
    // still show up here.
    rig.keyboard.BeginFrame();
    EXPECT_FALSE(rig.keyboard.GetKey(engine::Key::W)) << "a repeat left no second press queued";
}

TEST(AppInputRouterTest, ReportsTheWindowShortcuts) {
    Rig rig;
    EXPECT_EQ(rig.Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F11)), WindowAction::ToggleFullscreen);
    EXPECT_EQ(rig.Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT)), WindowAction::ToggleFullscreen);
    // Return is a shortcut only together with Alt; alone it stays an ordinary key.
    EXPECT_EQ(rig.Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN)), WindowAction::None);
    EXPECT_EQ(rig.Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F1)), WindowAction::ToggleConsole);
    EXPECT_EQ(rig.Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_GRAVE)), WindowAction::ToggleConsole);
    // Shortcuts act on the press. If the release counted too, one tap of F1 would toggle the
    // console twice.
    EXPECT_EQ(rig.Send(KeyEvent(SDL_KEYUP, SDL_SCANCODE_F1)), WindowAction::None);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(rig.Send(quit), WindowAction::Quit);
}

TEST(AppInputRouterTest, LeftButtonDragSteersAndReleaseStops) {
    Rig rig;
    rig.Send(Button(SDL_MOUSEBUTTONDOWN, 300, 300));
    // The pointer goes from y 300 to 100, which is up on the screen because window y grows
    // downwards. The move direction has y pointing up, so +1 is expected.
    rig.Send(Motion(300, 100));
    rig.router.Publish();
    EXPECT_TRUE(rig.move.isSteering());
    EXPECT_NEAR(rig.move.direction().y, 1.0f, 1e-4f);
    rig.Send(Button(SDL_MOUSEBUTTONUP, 300, 100));
    rig.router.Publish();
    EXPECT_FALSE(rig.move.isSteering());
    EXPECT_EQ(rig.move.direction(), engine::Vector2::zero());
}

TEST(AppInputRouterTest, FingersSteerInWindowCoordinatesAndTouchMadeMouseEventsAreIgnored) {
    Rig rig;
    rig.Send(Finger(SDL_FINGERDOWN, 0.5f, 0.5f));
    rig.Send(Button(SDL_MOUSEBUTTONDOWN, 0, 0, SDL_TOUCH_MOUSEID));  // SDL's copy of the touch
    rig.Send(Finger(SDL_FINGERMOTION, 0.7f, 0.5f));                  // 200 px right in a 1000 px window
    // Were this copy followed, the stick would be pulled to the lower left, towards (0, 400), and
    // the direction would no longer be (1, 0).
    rig.Send(Motion(0, 400, SDL_TOUCH_MOUSEID));
    rig.router.Publish();
    EXPECT_NEAR(rig.move.direction().x, 1.0f, 1e-4f);
    EXPECT_NEAR(rig.move.direction().y, 0.0f, 1e-4f);
    rig.Send(Finger(SDL_FINGERUP, 0.7f, 0.5f));
    rig.router.Publish();
    EXPECT_FALSE(rig.move.isSteering());
}

TEST(AppInputRouterTest, FingersMadeFromTheMouseAreIgnored) {
    Rig rig;
    rig.Send(Finger(SDL_FINGERDOWN, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    rig.router.Publish();
    EXPECT_FALSE(rig.move.isSteering());
}

TEST(AppInputRouterTest, ResetDropsHeldKeysAndTheStick) {
    Rig rig;
    rig.Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_D));
    // Takes the press in before the reset, so the key is really held and not just waiting in the
    // queue.
    rig.keyboard.BeginFrame();
    rig.Send(Button(SDL_MOUSEBUTTONDOWN, 10, 10));
    rig.Send(Motion(200, 10));
    rig.router.Publish();
    rig.router.Reset();
    rig.keyboard.BeginFrame();
    EXPECT_FALSE(rig.keyboard.GetKey(engine::Key::D));
    EXPECT_FALSE(rig.move.isSteering());
    // The button was never released, but the reset has ended the drag, so further motion has no
    // stick to move.
    rig.Send(Motion(400, 10));
    rig.router.Publish();
    EXPECT_FALSE(rig.move.isSteering()) << "a drag after focus loss does not steer";
}

TEST(AppInputRouterTest, AnIdleStickLeavesAScriptsSteeringAlone) {
    Rig rig;
    rig.move.Steer({1, 0});  // a script's move, as the windowed build runs it
    // Publishing an idle stick must not write a zero direction, or it would cancel the script's
    // move every frame.
    rig.router.Publish();
    EXPECT_TRUE(rig.move.isSteering()) << "the stick was never held, so it has nothing to let go of";
    rig.Send(Button(SDL_MOUSEBUTTONDOWN, 300, 300));
    rig.Send(Motion(300, 100));
    rig.router.Publish();
    EXPECT_NEAR(rig.move.direction().y, 1.0f, 1e-4f) << "a held stick takes over";
    rig.Send(Button(SDL_MOUSEBUTTONUP, 300, 100));
    rig.router.Publish();
    EXPECT_FALSE(rig.move.isSteering()) << "letting go of the stick ends the steering once";
    // Steering by script works again after the stick was used: the release is passed on once, and
    // later publishes leave the move alone.
    rig.move.Steer({0, 1});
    rig.router.Publish();
    EXPECT_TRUE(rig.move.isSteering());
}

}  // namespace
