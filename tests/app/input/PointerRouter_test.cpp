// The platform-free router, driven as the browser drives it: pointers by id in window pixels,
// engine keys. Several fingers at once: the first one beside the buttons steers, the others
// still press buttons, and lifting the steering finger lets go of the move input once.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/input/DomKeys.h"
#include "app/input/InputRouter.h"
#include "app/input/support/ButtonRig.h"

namespace {

using app::WindowAction;
using engine::Key;
using engine::Vector2;

// The rig, driven by pointer ids in window pixels.
struct CoreRig : ButtonRig {
    void Down(long id, Vector2 at) { router.PointerDown(id, at, kWindow); }
    void Move(long id, Vector2 at) { router.PointerMove(id, at, kWindow); }
    void Up(long id, Vector2 at) { router.PointerUp(id, at, kWindow); }
};

TEST(AppPointerRouterTest, FingerOnAButtonClicksAndDoesNotStartTheStick) {
    CoreRig rig;
    rig.Down(5, {50, 50});
    rig.Move(5, {50, 400});
    EXPECT_FALSE(rig.router.joystick().isHeld());
    EXPECT_FALSE(rig.Steering());
    rig.Up(5, {60, 60});
    EXPECT_EQ(rig.clicks, 1);
    EXPECT_FALSE(rig.Steering());
}

TEST(AppPointerRouterTest, OneFingerSteersWhileAnotherPressesAButton) {
    CoreRig rig;
    rig.Down(1, {500, 300});
    rig.Move(1, {500, 100});  // straight up, past the stick's radius
    ASSERT_TRUE(rig.Steering());
    rig.Down(2, {100, 50});
    rig.Move(2, {120, 60});
    rig.Up(2, {120, 60});
    EXPECT_EQ(rig.clicks, 1) << "the second finger's press went to the button";
    EXPECT_TRUE(rig.Steering()) << "the button finger did not stop the stick";
    EXPECT_NEAR(rig.move.direction().y, 1.0f, 1e-4f) << "nor move it";
    EXPECT_EQ(rig.router.joystick().base(), (Vector2{500, 300}));
}

TEST(AppPointerRouterTest, OnlyTheFirstFingerBesideTheButtonsSteers) {
    CoreRig rig;
    rig.Down(1, {500, 300});
    rig.Down(2, {800, 300});
    rig.Move(2, {800, 100});
    rig.router.Publish();
    EXPECT_EQ(rig.move.direction(), Vector2::zero()) << "the second finger beside the buttons does not take the stick";
    rig.Up(2, {800, 100});
    EXPECT_TRUE(rig.router.joystick().isHeld()) << "its lifting leaves the first finger's stick held";
    rig.Move(1, {700, 300});
    EXPECT_TRUE(rig.Steering());
    EXPECT_NEAR(rig.move.direction().x, 1.0f, 1e-4f);
    EXPECT_EQ(rig.clicks, 0);
}

TEST(AppPointerRouterTest, LiftingTheStickFingerLetsGoOfTheMoveInputOnce) {
    CoreRig rig;
    rig.Down(1, {500, 300});
    rig.Move(1, {500, 100});
    ASSERT_TRUE(rig.Steering());
    rig.Down(2, {100, 50});  // held on the button throughout
    rig.Up(1, {500, 100});
    EXPECT_FALSE(rig.router.joystick().isHeld());
    EXPECT_FALSE(rig.Steering());
    EXPECT_EQ(rig.move.direction(), Vector2::zero());
    rig.move.Steer({0, 1});  // a script steers afterwards
    EXPECT_TRUE(rig.Steering()) << "the stick let go once and leaves later steering alone";
    rig.Up(2, {100, 50});
    EXPECT_EQ(rig.clicks, 1);
    // A finger going down after the stick was freed takes it.
    rig.Down(3, {600, 300});
    rig.Move(3, {400, 300});
    EXPECT_TRUE(rig.Steering());
    EXPECT_NEAR(rig.move.direction().x, -1.0f, 1e-4f);
}

TEST(AppPointerRouterTest, ResetForgetsEveryPointer) {
    CoreRig rig;
    rig.Down(1, {500, 300});
    rig.Move(1, {500, 100});
    rig.Down(2, {100, 50});
    rig.Steering();
    rig.router.Reset();
    rig.Up(2, {100, 50});
    rig.Move(1, {700, 100});
    EXPECT_FALSE(rig.Steering());
    EXPECT_EQ(rig.clicks, 0);
}

// Browser keys through the DOM table and the core: the game sees the key, and the window's
// shortcuts come back as they do on the desktop.
TEST(AppPointerRouterTest, DomKeysReachTheKeyboardAndShortcuts) {
    struct Case {
        const char* code;
        bool alt;
        Key key;
        WindowAction action;
    };
    const Case cases[] = {
        {"KeyW", false, Key::W, WindowAction::None},
        {"ArrowUp", false, Key::UpArrow, WindowAction::None},
        {"F11", false, Key::F11, WindowAction::ToggleFullscreen},
        {"Enter", true, Key::Return, WindowAction::ToggleFullscreen},
        {"NumpadEnter", true, Key::Return, WindowAction::ToggleFullscreen},
        {"Enter", false, Key::Return, WindowAction::None},
        {"F1", false, Key::F1, WindowAction::ToggleConsole},
        {"Backquote", false, Key::BackQuote, WindowAction::ToggleConsole},
        {"Escape", false, Key::Escape, WindowAction::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        engine::Keyboard keyboard;
        engine::MoveInput move;
        app::InputRouter router{keyboard, move};
        const std::optional<Key> key = app::KeyFromDomCode(c.code);
        ASSERT_EQ(key, c.key);
        EXPECT_EQ(router.KeyDown(*key, c.alt), c.action);
        keyboard.BeginFrame();
        EXPECT_TRUE(keyboard.GetKeyDown(c.key));
        router.KeyUp(*key);
        keyboard.BeginFrame();
        EXPECT_TRUE(keyboard.GetKeyUp(c.key));
        EXPECT_FALSE(keyboard.GetKey(c.key));
    }
}

TEST(AppPointerRouterTest, KeyNoneReachesNothing) {
    engine::Keyboard keyboard;
    engine::MoveInput move;
    app::InputRouter router{keyboard, move};
    EXPECT_EQ(router.KeyDown(Key::None, true), WindowAction::None);
    keyboard.BeginFrame();
    EXPECT_FALSE(keyboard.GetKeyDown(Key::None));
}

}  // namespace
