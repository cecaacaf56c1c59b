// The popup stack: a retired popup goes dark on the next frame and the one left on top lights
// up again; a new flow replaces the top.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "game/ui/UINavigationController.h"
#include "tests/game/ui/ShopWorld.h"

namespace uitest {
namespace {

using namespace Corvanith::GameName;

// Drives the navigation controller through pushes and pops of two popups and checks which are
// active, how many are stacked and whether the shared popup flag is set. Push and Pop change the
// stack at once, but the popup that loses the top is switched off only on the next frame, so the
// tests run a frame before checking it.
class PopupStack : public ShopFixture {
protected:
    UINavigationController& Stack() { return World().Get<UINavigationController>("UI"); }
    engine::GameObject& A() { return World().Object("Popup A"); }
    engine::GameObject& B() { return World().Object("Popup B"); }
};

TEST_F(PopupStack, PushingOnAPopupRetiresItOnTheNextFrameAndPoppingBringsItBack) {
    Start("Shop");
    EXPECT_EQ(UINavigationController::instance, &Stack());
    Stack().Push(&A(), false, true);
    EXPECT_TRUE(A().activeSelf());
    EXPECT_TRUE(UINavigationController::popUpEnabled);
    Stack().Push(&B(), false, false);
    EXPECT_TRUE(A().activeSelf()) << "retired on the next frame, not at once";
    World().Frame();
    EXPECT_FALSE(A().activeSelf());
    EXPECT_TRUE(B().activeSelf()) << "the top is activated once the one below is retired";
    ASSERT_EQ(Stack().navigationStack.size(), 2u);

    Stack().Pop();
    World().Frame();
    EXPECT_FALSE(B().activeSelf());
    EXPECT_TRUE(A().activeSelf());
    // The flag stays set because A is still on the stack; it clears only after the last pop.
    EXPECT_TRUE(UINavigationController::popUpEnabled);
    Stack().Pop();
    World().Frame();
    EXPECT_FALSE(A().activeSelf());
    EXPECT_FALSE(UINavigationController::popUpEnabled);
}

TEST_F(PopupStack, ANewFlowReplacesTheTop) {
    Start("Shop");
    Stack().Push(&A(), false, true);
    Stack().Push(&B(), true, true);
    // Replacing takes effect on the stack at once: B takes A's place, giving one entry instead of
    // two, while A's object is checked only after the frame.
    ASSERT_EQ(Stack().navigationStack.size(), 1u);
    EXPECT_EQ(Stack().navigationStack.back().Get(), &B());
    World().Frame();
    EXPECT_FALSE(A().activeSelf());
    EXPECT_TRUE(B().activeSelf());
}

}  // namespace
}  // namespace uitest
