// What money does on screen: the "+N" popups over a pile and over the collector (merged in a
// burst, gone after their life), the collected cash on the gameplay hub, and the counter's punch.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/TextLabel.h"
#include "game/economy/GameManager.h"
#include "game/economy/GameplayEvents.h"
#include "game/logistics/MoneyPile.h"
#include "game/ui/FeedbackWorld.h"
#include "game/ui/MoneyDisplayText.h"
#include "game/ui/MoneyPopup.h"
#include "game/ui/MoneyPopupSpawner.h"

namespace uitest {
namespace {

using namespace Corvanith::GameName;

// Follows money through the feedback scene: an amount lands on a pile or reaches the balance, and
// the tests read the popups, the cash event and the counter's punch that result. Time moves only
// when a test runs it, so the run lengths are picked around a popup's life, the period in which it
// merges amounts, and the length of a punch. Popup texts are compared whole and in scene order,
// with the markup below following the amount. The last test checks the curves as plain functions,
// without a scene.
const std::string kCoin = " <sprite=\"text-sprites\" index=0>";

class MoneyFeedback : public FeedbackFixture {
protected:
    void SetUp() override { Start("Feedback"); }
    MoneyPile& Pile() { return World().Get<MoneyPile>("Pile"); }
    GameManager& Money() { return World().Get<GameManager>("Managers"); }
    // Relies on Popups, which skips inactive objects and those queued for destruction, so a popup
    // drops out of this list as soon as its removal is requested.
    std::vector<std::string> PopupTexts() {
        std::vector<std::string> out;
        for (const engine::TextLabel* label : World().Popups()) out.push_back(label->text);
        return out;
    }
};

TEST_F(MoneyFeedback, MoneyLandingOnAPileShowsItsAmountOverThePileThenGoes) {
    Pile().AddMoney(30);
    ASSERT_EQ(PopupTexts(), std::vector<std::string>{"+30" + kCoin});
    // Counted while the popup is alive, so the final count must be exactly one lower: the popup
    // goes and the bills stay.
    const std::size_t objects = World().Scene().AllObjects().size();  // the bills and the popup
    // This reference is good only while the popup's object exists, so it is last read before the
    // run that ends the popup.
    const engine::Transform& popup = World().Popups().front()->transform();
    const engine::Vector3 start = popup.position();
    EXPECT_EQ(start, (engine::Vector3{FeedbackWorld::kPile, 1, 0})) << "at the pile's offset";

    World().RunFor(0.7);
    ASSERT_EQ(World().Popups().size(), 1u);
    EXPECT_GT(popup.position().y, start.y + 0.5f) << "it rises";
    EXPECT_EQ(popup.position().x, start.x);
    EXPECT_LT(World().Popups().front()->color.a, 0.9f) << "and fades";

    // 0.7 + 0.4 = 1.1 seconds is past the popup's life. The extra frame lets a queued destruction
    // take effect before the scene's objects are counted.
    World().RunFor(0.4);
    World().Frame();
    EXPECT_TRUE(World().Popups().empty()) << "gone after its second";
    EXPECT_EQ(World().Scene().AllObjects().size(), objects - 1) << "the popup's object is gone too";
}

// The landings at 0, 0.1 and 0.2 seconds add up to 10 + 15 + 5 = 30. The merging period counts
// from the first landing and later ones do not extend it, so at 0.65 seconds a second popup starts
// while the first is still on screen.
TEST_F(MoneyFeedback, ABurstOfLandingsReadsAsOneSumThenANewPopupStarts) {
    Pile().AddMoney(10);
    World().RunFor(0.1);
    Pile().AddMoney(15);
    World().RunFor(0.1);
    Pile().AddMoney(5);
    EXPECT_EQ(PopupTexts(), std::vector<std::string>{"+30" + kCoin}) << "young popups take on new landings";
    World().RunFor(0.45);  // 0.65 s after the first landing: past the 0.6 s a popup takes them
    Pile().AddMoney(20);
    EXPECT_EQ(PopupTexts(), (std::vector<std::string>{"+30" + kCoin, "+20" + kCoin}));
}

TEST_F(MoneyFeedback, ANegativeOrZeroAdditionShowsNothing) {
    Pile().AddMoney(0);
    Pile().AddMoney(-10);
    EXPECT_TRUE(World().Popups().empty());
}

TEST_F(MoneyFeedback, CollectingAPileAnnouncesTheCashAndShowsItOverTheCollector) {
    Pile().AddMoney(40);
    // Outlasts the popup from the landing, so the one seen later can only come from collecting.
    World().RunFor(1.1);
    ASSERT_TRUE(World().Popups().empty());
    std::vector<int> collected;
    // Declared after the vector it writes to, so the connection is destroyed first.
    auto heard = GameplayEvents::CashCollectedEvent.Connect([&](int amount) { collected.push_back(amount); });

    World().PlaceAt(FeedbackWorld::kPile);
    // Together with the 0.02 second step in PlaceAt this makes 0.92 seconds, and the next run
    // brings it to 1.07. The announcement has to fall between the two.
    World().RunFor(0.9);
    EXPECT_TRUE(collected.empty()) << "announced when the bills have arrived, not on the first step";
    World().RunFor(0.15);
    EXPECT_EQ(collected, std::vector<int>{40});
    EXPECT_EQ(Money().Money(), 40);
    ASSERT_EQ(PopupTexts(), std::vector<std::string>{"+40" + kCoin});
    const engine::Vector3 at = World().Popups().front()->transform().position();
    EXPECT_NEAR(at.x, FeedbackWorld::kPile, 1e-4f) << "over the collector";
    // The collector stands on the pile, so x cannot tell the two kinds of popup apart. The height
    // does: a pile's popup starts at 1.
    EXPECT_GT(at.y, 2.0f);
}

TEST_F(MoneyFeedback, WalkingOverAnEmptyPileCollectsNothingAndSaysNothing) {
    int heard = 0;
    auto connection = GameplayEvents::CashCollectedEvent.Connect([&](int) { ++heard; });
    World().PlaceAt(FeedbackWorld::kPile);
    // Longer than the 1.07 seconds within which a filled pile has announced its cash, so silence
    // here is not just a late event.
    World().RunFor(1.2);
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(World().Popups().empty());
}

TEST_F(MoneyFeedback, AGainPunchesTheCounterWhichSettlesBackToItsSize) {
    auto& counter = World().Get<MoneyDisplayText>("Money Counter");
    auto& label = World().Get<engine::TextLabel>("Money Counter");
    // Taken at rest, as the base size that the punch multiplies.
    const float size = label.fontSize;
    ASSERT_EQ(counter.PunchScale(), 1.0f);
    Money().AddMoney(25);
    World().RunFor(0.08);
    EXPECT_GT(counter.PunchScale(), 1.15f);
    EXPECT_FLOAT_EQ(label.fontSize, size * counter.PunchScale());
    // The 0.08 seconds already run come on top of this, so the punch is over. The comparisons
    // after it are exact: the size must be restored, not merely come close.
    World().RunFor(MoneyDisplayText::PunchSeconds);
    EXPECT_EQ(counter.PunchScale(), 1.0f);
    EXPECT_EQ(label.fontSize, size);

    Money().AddMoney(-10);
    World().RunFor(0.08);
    EXPECT_EQ(counter.PunchScale(), 1.0f) << "spending does not punch";
}

// A gain every 0.05 seconds lands while the previous punch is still playing. If punches added up,
// the largest scale would climb past 1 + PunchAmount; the 1e-4 only absorbs float rounding.
TEST_F(MoneyFeedback, GainsInQuickSuccessionNeverGrowTheCounterPastOnePunch) {
    auto& counter = World().Get<MoneyDisplayText>("Money Counter");
    float largest = 0.0f;
    for (int i = 0; i < 10; ++i) {
        Money().AddMoney(5);
        World().RunFor(0.05);
        largest = std::max(largest, counter.PunchScale());
    }
    EXPECT_LE(largest, 1.0f + MoneyDisplayText::PunchAmount + 1e-4f);
    World().RunFor(MoneyDisplayText::PunchSeconds + 0.05);
    EXPECT_EQ(counter.PunchScale(), 1.0f);
}

// The curves take a fraction from 0 to 1. The punch peaks at a quarter and is back at 1 by the
// end. A popup overshoots its size early, has settled by 0.4, is still opaque at 0.5 and reaches
// zero opacity at 1.
TEST(MoneyFeedbackCurves, ThePunchAndThePopupStartAndEndAtTheirRestSizes) {
    EXPECT_EQ(MoneyDisplayText::PunchAt(0.0f), 1.0f);
    EXPECT_NEAR(MoneyDisplayText::PunchAt(0.25f), 1.0f + MoneyDisplayText::PunchAmount, 1e-5f);
    EXPECT_NEAR(MoneyDisplayText::PunchAt(1.0f), 1.0f, 1e-5f);
    EXPECT_EQ(MoneyPopup::OpacityAt(0.5f, 0.55f), 1.0f);
    EXPECT_NEAR(MoneyPopup::OpacityAt(1.0f, 0.55f), 0.0f, 1e-6f);
    EXPECT_GT(MoneyPopup::SizeAt(0.1f, 0.55f), 1.0f) << "it pops in";
    EXPECT_FLOAT_EQ(MoneyPopup::SizeAt(0.4f, 0.55f), 1.0f);
}

}  // namespace
}  // namespace uitest
