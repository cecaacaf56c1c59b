// Buttons in screen space: where each anchor puts the rectangle, which edges count as
// inside, and the click rules of UiInput (down and up on the same topmost button).
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/UiInput.h"

namespace {

using engine::Button;
using engine::UiAnchor;
using engine::UiInput;
using engine::Vector2;

// The screen size used by the table and by Stage; the expected points below are worked out from
// 800 x 600.
const Vector2 kScreen{800.0f, 600.0f};

void Place(Button& b, UiAnchor anchor, Vector2 offset, Vector2 size) {
    b.anchor = anchor;
    b.offset = offset;
    b.size = size;
}

// One row of the hit table. The name becomes part of the test name, so it must be unique and made
// of letters, digits or underscores, as GoogleTest requires.
struct HitCase {
    const char* name;
    UiAnchor anchor;
    Vector2 offset;
    Vector2 point;
    bool inside;
};

// Every button is 100 x 40 with a 10 px offset.
const HitCase kHits[] = {
    {"TopLeftMinCornerIn", UiAnchor::TopLeft, {10, 10}, {10, 10}, true},
    {"TopLeftJustOutsideLeft", UiAnchor::TopLeft, {10, 10}, {9.9f, 20}, false},
    {"TopLeftRightEdgeOut", UiAnchor::TopLeft, {10, 10}, {110, 20}, false},
    {"TopLeftJustInsideRight", UiAnchor::TopLeft, {10, 10}, {109.9f, 49.9f}, true},
    {"TopLeftBottomEdgeOut", UiAnchor::TopLeft, {10, 10}, {50, 50}, false},
    {"TopRightInset", UiAnchor::TopRight, {10, 10}, {690, 10}, true},
    {"TopRightGapOut", UiAnchor::TopRight, {10, 10}, {790, 20}, false},
    {"TopRightLeftEdgeOut", UiAnchor::TopRight, {10, 10}, {689.9f, 20}, false},
    {"BottomLeftInset", UiAnchor::BottomLeft, {10, 10}, {10, 550}, true},
    {"BottomLeftBelowOut", UiAnchor::BottomLeft, {10, 10}, {10, 590}, false},
    {"BottomLeftAboveOut", UiAnchor::BottomLeft, {10, 10}, {10, 549.9f}, false},
    {"BottomRightInside", UiAnchor::BottomRight, {10, 10}, {789.9f, 589.9f}, true},
    {"BottomRightGapOut", UiAnchor::BottomRight, {10, 10}, {790, 589}, false},
    {"CenterScreenMiddleOffset", UiAnchor::Center, {0, 0}, {400, 300}, true},
    {"CenterMinCorner", UiAnchor::Center, {0, 0}, {350, 280}, true},
    {"CenterMaxEdgeOut", UiAnchor::Center, {0, 0}, {450, 300}, false},
    {"CenterOffsetMovesRightDown", UiAnchor::Center, {10, 10}, {455, 315}, true},
    {"CenterOffsetLeavesOldMin", UiAnchor::Center, {10, 10}, {355, 285}, false},
};

class UiButtonHit : public testing::TestWithParam<HitCase> {};

// The min edges belong to the button and the max edges do not. Corner offsets are measured
// inwards: BottomRight covers x from 800 - 10 - 100 = 690 up to 790 and y from 550 up to 590.
// Center puts the middle of the button on the middle of the screen, x from 350 up to 450, and adds
// the offset to the right and down.
TEST_P(UiButtonHit, HitTest) {
    const HitCase& c = GetParam();
    Button b;
    Place(b, c.anchor, c.offset, {100, 40});
    EXPECT_EQ(b.HitTest(c.point, kScreen), c.inside)
        << "rect min " << b.Rect(kScreen).min.x << "," << b.Rect(kScreen).min.y;
}

INSTANTIATE_TEST_SUITE_P(Table, UiButtonHit, testing::ValuesIn(kHits),
                         [](const testing::TestParamInfo<HitCase>& info) { return info.param.name; });

// On 1280 x 720 the button ends at x = 1264 and y = 704, so the point (1263, 703) is just inside.
// On 800 x 600 the same point lies far outside, so the rectangle has to be computed from the size
// passed in.
TEST(UiButton, CornerAnchorsFollowTheScreenSize) {
    Button b;
    Place(b, UiAnchor::BottomRight, {16, 16}, {100, 40});
    EXPECT_TRUE(b.HitTest({1280 - 17, 720 - 17}, {1280, 720}));
    EXPECT_FALSE(b.HitTest({1280 - 17, 720 - 17}, {800, 600}));
}

// Buttons with click counters, listed bottom to top.
struct Stage {
    // Lower covers 0 to 100 on both axes and upper 50 to 150, so they share the square from 50 to
    // 100.
    Button lower, upper;
    int lowerClicks = 0, upperClicks = 0;
    UiInput input;
    // Later entries are on top. The list points at this object's own buttons and the click
    // handlers capture this, so a Stage must not be copied or moved.
    std::vector<Button*> list{&lower, &upper};

    Stage() {
        Place(lower, UiAnchor::TopLeft, {0, 0}, {100, 100});
        Place(upper, UiAnchor::TopLeft, {50, 50}, {100, 100});
        lower.onClick.Add([this] { ++lowerClicks; });
        upper.onClick.Add([this] { ++upperClicks; });
    }
    // The result tells whether the UI took the event. Tests with a single finger leave the pointer
    // id at 1.
    bool Down(Vector2 p, long pointer = 1) { return input.PointerDown(pointer, p, kScreen, list); }
    bool Up(Vector2 p, long pointer = 1) { return input.PointerUp(pointer, p, kScreen, list); }
};

TEST(UiClick, DownAndUpOnTheButtonClicksOnce) {
    Stage s;
    EXPECT_TRUE(s.Down({10, 10}));
    // The release is at another point than the press; what counts is that both are on the same
    // button.
    EXPECT_TRUE(s.Up({40, 20}));
    EXPECT_EQ(s.lowerClicks, 1);
    EXPECT_EQ(s.upperClicks, 0);
    EXPECT_FALSE(s.Up({40, 20}));  // a second release without a press is nobody's
    EXPECT_EQ(s.lowerClicks, 1);
}

TEST(UiClick, LeavingBeforeReleaseDoesNotClickButStaysSwallowed) {
    Stage s;
    ASSERT_TRUE(s.Down({10, 10}));
    // A press that the UI took also takes its release, wherever that happens, so the result is
    // true although nothing is clicked.
    EXPECT_TRUE(s.Up({300, 300}));
    // Released on the other button: that one was not pressed, so neither clicks.
    ASSERT_TRUE(s.Down({10, 10}));
    // (120, 120) lies on the upper button alone.
    EXPECT_TRUE(s.Up({120, 120}));
    EXPECT_EQ(s.lowerClicks + s.upperClicks, 0);
}

// The press decides who owns the pointer. Since it hit no button, the release is not taken either,
// even over one.
TEST(UiClick, PressOnEmptyScreenIsNotTakenAndReleaseOnButtonDoesNotClick) {
    Stage s;
    EXPECT_FALSE(s.Down({400, 400}));
    EXPECT_FALSE(s.Up({10, 10}));
    EXPECT_EQ(s.lowerClicks, 0);
}

// A disabled button still takes both events, so a press on it does not fall through to whatever is
// behind the UI.
TEST(UiClick, NonInteractableSwallowsButNeverClicks) {
    Stage s;
    s.lower.interactable = false;
    EXPECT_TRUE(s.Down({10, 10}));
    EXPECT_TRUE(s.Up({10, 10}));
    EXPECT_EQ(s.lowerClicks, 0);
}

TEST(UiClick, OverlapGoesToTheTopmostOnly) {
    Stage s;
    // (75, 75) is inside both buttons.
    ASSERT_TRUE(s.Down({75, 75}));
    ASSERT_TRUE(s.Up({75, 75}));
    EXPECT_EQ(s.upperClicks, 1);
    EXPECT_EQ(s.lowerClicks, 0);
    // A disabled button on top still covers the one below it.
    s.upper.interactable = false;
    s.Down({75, 75});
    s.Up({75, 75});
    // The single click is the one from the first half of the test; the second press and release
    // add none.
    EXPECT_EQ(s.upperClicks + s.lowerClicks, 1);
}

TEST(UiClick, PointersAreTrackedApart) {
    Stage s;
    ASSERT_TRUE(s.Down({10, 10}, 1));
    // (140, 140) is on the upper button alone. The second press must not replace the first, and
    // the pointers are released in the opposite order to show that each keeps its own button.
    ASSERT_TRUE(s.Down({140, 140}, 2));
    EXPECT_TRUE(s.Up({140, 140}, 2));
    EXPECT_TRUE(s.Up({10, 10}, 1));
    EXPECT_EQ(s.lowerClicks, 1);
    EXPECT_EQ(s.upperClicks, 1);
}

TEST(UiClick, ButtonGoneBeforeReleaseDoesNotClickAnother) {
    Stage s;
    ASSERT_TRUE(s.Down({75, 75}));
    s.list = {&s.lower};  // the upper button was removed while held
    // The point is inside the lower button too, and that is now the topmost one there. It was not
    // the one pressed, so the release is swallowed without a click.
    EXPECT_TRUE(s.Up({75, 75}));
    EXPECT_EQ(s.lowerClicks, 0);
}

TEST(UiClick, CancelForgetsPresses) {
    Stage s;
    ASSERT_TRUE(s.Down({10, 10}));
    s.input.Cancel();
    // After Cancel the release belongs to nobody and returns false, unlike a release outside the
    // button, which is still taken.
    EXPECT_FALSE(s.Up({10, 10}));
    EXPECT_EQ(s.lowerClicks, 0);
}

}  // namespace
