// The screen layout: rectangles nested in their parents with every anchor, the canvas scale
// on a desktop and a phone-shaped window, the vertical list, and hit testing and clicks on
// the laid-out rectangles (a button of a hidden panel takes no press).
#include <gtest/gtest.h>

#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/VerticalList.h"

namespace engine {
// Failure messages show rectangles (found by argument lookup, so in the engine's namespace).
std::ostream& operator<<(std::ostream& os, const ScreenRect& r) { return os << "min " << r.min << " size " << r.size; }
}  // namespace engine

namespace {

using engine::GameObject;
using engine::ScreenRect;
using engine::UiAnchor;
using engine::UiLayout;
using engine::Vector2;

// Against the 1280 x 720 reference the desktop scale is 1, so desktop results read directly in
// canvas units. The phone gives 720 / 1280 = 0.5625 across and 1280 / 720 = 1.78 down, and the
// smaller one counts.
const Vector2 kDesktop{1280, 720}, kPhone{720, 1280};

// A scene with a 1280 x 720 canvas at its root.
class UiLayoutTest : public testing::Test {
protected:
    // The order of these members matters: the scene comes from the engine and the canvas is
    // created in the scene, and members are initialised in the order they are declared.
    engine::Engine engine_;
    engine::Scene& scene_ = engine_.scenes().CreateScene("Ui");
    GameObject* canvas_ = MakeCanvas();

    // Runs from a member initialiser, while the fixture is still being built, so it may use only
    // members declared above the canvas pointer.
    GameObject* MakeCanvas() {
        GameObject* canvas = scene_.CreateObject("Canvas");
        canvas->AddComponent<engine::UiCanvas>();
        return canvas;
    }
    // Adds an object with its own UiRect under the given parent. The order of calls sets the order
    // of siblings, which the vertical list tests depend on.
    GameObject* Child(GameObject* parent, const char* name, UiAnchor anchor, Vector2 offset, Vector2 size) {
        GameObject* o = scene_.CreateObject(name);
        o->transform().SetParent(&parent->transform(), false);
        auto* rect = o->AddComponent<engine::UiRect>();
        rect->anchor = anchor;
        rect->offset = offset;
        rect->size = size;
        return o;
    }
};

// Both rectangles are in window pixels with y growing downwards, written as the top left corner
// and then the size.
struct AnchorCase {
    const char* name;
    UiAnchor anchor;
    ScreenRect desktop, phone;
};

// A 100 x 50 child with offset (10, 5) in a 400 x 300 panel at (20, 10) from the top right.
// On the phone everything is 0.5625 as large and the panel still hugs the right edge.
const AnchorCase kAnchors[] = {
    {"TopLeft", UiAnchor::TopLeft, {{870, 15}, {100, 50}}, {{489.375f, 8.4375f}, {56.25f, 28.125f}}},
    {"BottomRight", UiAnchor::BottomRight, {{1150, 255}, {100, 50}}, {{646.875f, 143.4375f}, {56.25f, 28.125f}}},
    {"TopCenter", UiAnchor::TopCenter, {{1020, 15}, {100, 50}}, {{573.75f, 8.4375f}, {56.25f, 28.125f}}},
    {"BottomCenter", UiAnchor::BottomCenter, {{1020, 255}, {100, 50}}, {{573.75f, 143.4375f}, {56.25f, 28.125f}}},
    {"MiddleLeft", UiAnchor::MiddleLeft, {{870, 140}, {100, 50}}, {{489.375f, 78.75f}, {56.25f, 28.125f}}},
    {"MiddleRight", UiAnchor::MiddleRight, {{1150, 140}, {100, 50}}, {{646.875f, 78.75f}, {56.25f, 28.125f}}},
    {"Center", UiAnchor::Center, {{1020, 140}, {100, 50}}, {{573.75f, 78.75f}, {56.25f, 28.125f}}},
    {"Stretch", UiAnchor::Stretch, {{870, 15}, {380, 290}}, {{489.375f, 8.4375f}, {213.75f, 163.125f}}},
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class UiLayoutAnchor : public UiLayoutTest, public testing::WithParamInterface<AnchorCase> {};

TEST_P(UiLayoutAnchor, NestsInTheParentAtBothWindowShapes) {
    const AnchorCase& c = GetParam();
    // On the desktop the panel's corner is at x = 1280 - 20 - 400 = 860, y = 10. Offsets point
    // inwards from the anchored edge, so BottomRight puts the child at 860 + 400 - 10 - 100 = 1150
    // and 10 + 300 - 5 - 50 = 255. On a centred axis the offset is added: 860 + 150 + 10 = 1020.
    // Stretch ignores the size and insets both sides: 400 - 2 * 10 = 380 wide.
    GameObject* panel = Child(canvas_, "Panel", UiAnchor::TopRight, {20, 10}, {400, 300});
    GameObject* child = Child(panel, "Child", c.anchor, {10, 5}, {100, 50});
    EXPECT_EQ(UiLayout::RectOf(*child, kDesktop), c.desktop) << UiLayout::RectOf(*child, kDesktop);
    // Comparing for equality works because 0.5625 is 9/16, so the scaled coordinates in the table
    // are exact in binary floating point.
    EXPECT_EQ(UiLayout::RectOf(*child, kPhone), c.phone) << UiLayout::RectOf(*child, kPhone);
}

INSTANTIATE_TEST_SUITE_P(Table, UiLayoutAnchor, testing::ValuesIn(kAnchors),
                         [](const testing::TestParamInfo<AnchorCase>& info) { return info.param.name; });

TEST(UiCanvasScale, TheSmallerRatioSoTheReferenceAlwaysFits) {
    engine::UiCanvas canvas;
    EXPECT_FLOAT_EQ(canvas.ScaleFor(kDesktop), 1.0f);
    EXPECT_FLOAT_EQ(canvas.ScaleFor(kPhone), 0.5625f) << "the width limits a portrait window";
    EXPECT_FLOAT_EQ(canvas.ScaleFor({2560, 1440}), 2.0f);
    // The width alone would give 1920 / 1280 = 1.5, but the height gives 720 / 720 = 1, and at 1.5
    // the reference would be 1080 tall in a window of 720.
    EXPECT_FLOAT_EQ(canvas.ScaleFor({1920, 720}), 1.0f) << "the height limits a wide window";
    // A zero width leaves no ratio to compute, so the scale falls back to 1.
    canvas.referenceResolution = {0, 720};
    EXPECT_FLOAT_EQ(canvas.ScaleFor(kDesktop), 1.0f) << "a degenerate reference does not scale";
}

TEST_F(UiLayoutTest, ObjectsWithoutARectPassTheirParentsRectOn) {
    GameObject* panel = Child(canvas_, "Panel", UiAnchor::BottomLeft, {16, 16}, {200, 100});
    // Has no UiRect, so it takes over the panel's rectangle, whose top is 720 - 16 - 100 = 604,
    // and the leaf is placed inside that.
    GameObject* group = scene_.CreateObject("Group");
    group->transform().SetParent(&panel->transform(), false);
    GameObject* leaf = Child(group, "Leaf", UiAnchor::TopLeft, {0, 0}, {10, 10});
    EXPECT_EQ(UiLayout::RectOf(*group, kDesktop), (ScreenRect{{16, 604}, {200, 100}}));
    EXPECT_EQ(UiLayout::RectOf(*leaf, kDesktop).min, (Vector2{16, 604}));
    EXPECT_EQ(UiLayout::RectOf(*canvas_, kPhone), (ScreenRect{{0, 0}, kPhone})) << "the canvas is the window";
}

TEST_F(UiLayoutTest, AButtonWithoutACanvasIsInWindowCoordinatesAsBefore) {
    GameObject* o = scene_.CreateObject("Loose Button");
    auto* button = o->AddComponent<engine::Button>();
    button->anchor = UiAnchor::BottomRight;
    button->offset = {24, 24};
    button->size = {240, 72};
    EXPECT_FLOAT_EQ(UiLayout::Scale(*o, kPhone), 1.0f);
    EXPECT_EQ(button->LayoutRect(kDesktop), button->Rect(kDesktop));
    // Measured from the window's bottom right corner: 1280 - 24 - 240 = 1016 and 720 - 24 - 72 =
    // 624.
    EXPECT_EQ(button->LayoutRect(kDesktop), (ScreenRect{{1016, 624}, {240, 72}}));
    // The same fields under the canvas scale with it.
    o->transform().SetParent(&canvas_->transform(), false);
    // Offset and size both shrink: 24 becomes 13.5 and 240 becomes 135, so x = 720 - 13.5 - 135 =
    // 571.5, and likewise y = 1280 - 13.5 - 40.5 = 1226.
    EXPECT_EQ(button->LayoutRect(kPhone), (ScreenRect{{571.5f, 1226}, {135, 40.5f}}));
}

TEST_F(UiLayoutTest, UiRectWinsOverTheButtonsOwnFields) {
    GameObject* o = Child(canvas_, "Buy", UiAnchor::TopLeft, {0, 0}, {50, 20});
    auto* button = o->AddComponent<engine::Button>();
    // Contradicts the UiRect on purpose: if the button's own anchor were used, the rectangle would
    // leave the top left corner.
    button->anchor = UiAnchor::BottomRight;
    EXPECT_EQ(button->LayoutRect(kDesktop), (ScreenRect{{0, 0}, {50, 20}}));
}

// A list 300 wide at the top left with three 40-tall entries; entry widths differ so their
// horizontal anchors show.
class UiVerticalListTest : public UiLayoutTest {
protected:
    // The entries are created in the order they are declared, which is the order in which they
    // stack.
    GameObject* list_ = Child(canvas_, "List", UiAnchor::TopLeft, {100, 50}, {300, 400});
    engine::VerticalList* settings_ = list_->AddComponent<engine::VerticalList>();
    // The offset of 999 is there to be ignored: the list decides the vertical position, and a
    // value that leaked through would be obvious.
    GameObject* first_ = Child(list_, "First", UiAnchor::TopLeft, {0, 999}, {200, 40});
    GameObject* second_ = Child(list_, "Second", UiAnchor::TopRight, {0, 0}, {100, 40});
    // Stretches across the list, so its width of 0 is not used, while its height of 40 still is.
    GameObject* third_ = Child(list_, "Third", UiAnchor::Stretch, {5, 0}, {0, 40});

    UiVerticalListTest() {
        settings_->spacing = 10;
        settings_->padding = 8;
    }
};

TEST_F(UiVerticalListTest, StacksTopToBottomKeepingHorizontalPlacement) {
    EXPECT_EQ(UiLayout::RectOf(*first_, kDesktop), (ScreenRect{{108, 58}, {200, 40}})) << "vertical offset ignored";
    // Right aligned inside the padding: 100 + 300 - 8 - 100 = 292. The top is the first entry's 58
    // plus its height of 40 and the spacing of 10.
    EXPECT_EQ(UiLayout::RectOf(*second_, kDesktop), (ScreenRect{{292, 108}, {100, 40}}));
    // The inner width is 300 - 2 * 8 = 284, and the offset of 5 on both sides leaves 274.
    EXPECT_EQ(UiLayout::RectOf(*third_, kDesktop), (ScreenRect{{113, 158}, {274, 40}}));
    EXPECT_FLOAT_EQ(settings_->ContentHeight(), 8 + 40 + 10 + 40 + 10 + 40 + 8);
}

TEST_F(UiVerticalListTest, InactiveChildrenTakeNoRoom) {
    // No frame runs between this and the checks, so the layout has to follow the change of the
    // active flag at once.
    second_->SetActive(false);
    EXPECT_EQ(UiLayout::RectOf(*third_, kDesktop).min.y, 108) << "the third moves up into the second's place";
    // The hidden entry's spacing goes along with its height, so the content shrinks by 50, from
    // 154 to 106.
    EXPECT_FLOAT_EQ(settings_->ContentHeight(), 8 + 40 + 10 + 40 + 8);
    second_->SetActive(true);
    EXPECT_EQ(UiLayout::RectOf(*third_, kDesktop).min.y, 158);
}

TEST_F(UiVerticalListTest, SpacingAndPaddingScaleWithTheCanvas) {
    // List at (56.25, 28.125); padding 4.5, entries 22.5 tall, spacing 5.625.
    EXPECT_FLOAT_EQ(UiLayout::RectOf(*third_, kPhone).min.y, 28.125f + 4.5f + 2 * (22.5f + 5.625f));
}

// Buttons found and hit through the scene, as the front ends do.
class UiLayoutInput : public UiLayoutTest {
protected:
    GameObject* panel_ = Child(canvas_, "Panel", UiAnchor::BottomRight, {0, 0}, {640, 360});
    // On the desktop the panel starts at (640, 360), so this button covers x 640..960 and y
    // 360..540.
    GameObject* buy_ = Child(panel_, "Buy", UiAnchor::TopLeft, {0, 0}, {320, 180});
    engine::Button* button_ = buy_->AddComponent<engine::Button>();
    engine::UiInput input_;
    int clicks_ = 0;

    UiLayoutInput() {
        // The handler captures the fixture, so it may only run while the fixture is alive; here
        // that is within Tap.
        button_->onClick.Add([this] { ++clicks_; });
    }
    // Presses and releases the same pointer at one point. The buttons are collected afresh for
    // each tap, so a panel switched on or off in between is taken into account. The result tells
    // only whether the press was taken; whether a click followed shows in the counter.
    bool Tap(Vector2 at, Vector2 screen) {
        const std::vector<engine::Button*> buttons = engine::UiInput::Collect(engine_.scenes());
        const bool taken = input_.PointerDown(1, at, screen, buttons);
        input_.PointerUp(1, at, screen, buttons);
        return taken;
    }
};

TEST_F(UiLayoutInput, HitTestingFollowsTheScaledRectangle) {
    // On the phone the panel is 360 x 202.5 in the bottom right: the button spans
    // x 360..540, y 1077.5..1178.75.
    EXPECT_TRUE(Tap({361, 1078}, kPhone));
    EXPECT_EQ(clicks_, 1);
    EXPECT_FALSE(Tap({359, 1078}, kPhone)) << "left of the scaled button";
    EXPECT_FALSE(Tap({700, 1100}, kPhone)) << "where the unscaled button would reach";
    // One pixel inside the button's top left corner on the desktop, where nothing is scaled.
    EXPECT_TRUE(Tap({641, 361}, kDesktop));
    EXPECT_EQ(clicks_, 2);
}

TEST_F(UiLayoutInput, AButtonOfAnInactivePanelTakesNoPress) {
    // Only the parent is switched off; the button's own object is left alone, so its parent's
    // state has to count too.
    panel_->SetActive(false);
    EXPECT_FALSE(Tap({700, 400}, kDesktop));
    EXPECT_EQ(clicks_, 0);
    panel_->SetActive(true);
    EXPECT_TRUE(Tap({700, 400}, kDesktop));
    EXPECT_EQ(clicks_, 1);
}

}  // namespace
