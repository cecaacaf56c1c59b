// The money counter's roll, the plain money label, the stack fill label and facing the camera.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/TextLabel.h"
#include "game/economy/GameManager.h"
#include "game/logistics/Transportable.h"
#include "game/logistics/TransportableStorage.h"
#include "game/ui/MoneyDisplayText.h"
#include "game/ui/StorageDisplay.h"
#include "game/ui/TweenableText.h"
#include "tests/game/ui/ShopWorld.h"

namespace uitest {
namespace {

using namespace Corvanith::GameName;

// Checks what the shop scene's labels show, as text or as rotation, after the state behind them
// changes. The scene tests start the shop, change the balance, the stack or the camera, and read
// the label back by object name. The rolling counter is read after a chosen run time, while the
// plain money label and the fill labels are read straight after the change. The markup below, with
// its trailing space, is part of the exact string expected from the rolling counter.
const std::string kCoin = "<sprite=\"text-sprites\" index=0> ";

class Displays : public ShopFixture {
protected:
    // Returns a copy of the text, so a string read earlier does not change when the label does.
    std::string Text(std::string_view object) { return World().Get<engine::TextLabel>(object).text; }
    GameManager& Money() { return World().Get<GameManager>("Managers"); }
};

// The second Start has to pick up the balance left by the first. The test runs no time after it,
// so a counter that rolled up from 0 would not yet read 250.
TEST_F(Displays, TheCounterShowsTheSavedBalanceAtOnceAfterARestart) {
    Start("Shop");
    Money().SetMoney(250);
    Start("Shop");
    EXPECT_EQ(Text("Money Counter"), kCoin + "250");
    EXPECT_EQ(Text("Plain Money"), "Money: 250$");
}

TEST_F(Displays, TheCounterRollsAlongTheOutCircCurveToTheNewBalance) {
    Start("Shop");
    Money().AddMoney(100);
    // Lets the first roll finish, so the next one has the known start value of 100.
    World().RunFor(1.0);
    ASSERT_EQ(Text("Money Counter"), kCoin + "100");
    Money().AddMoney(150);
    EXPECT_EQ(Text("Plain Money"), "Money: 250$") << "the plain label does not roll";
    World().RunFor(0.25);
    // The value expected here is about 100 + 150 * 0.661 = 199.2, and the tolerance of 4.5 leaves
    // room for time advancing in frame steps.
    const float shown = World().Get<MoneyDisplayText>("Money Counter").Shown();
    // Out-circ at a quarter of the time: sqrt(1 - (0.25 - 1)^2) = 0.661 of the way.
    EXPECT_NEAR(shown, 100 + 150 * std::sqrt(1 - 0.75f * 0.75f), 150 * 0.03);
    // 0.25 + 0.8 = 1.05 seconds since the change, just past the one-second roll.
    World().RunFor(0.8);
    EXPECT_EQ(Text("Money Counter"), kCoin + "250");
}

TEST_F(Displays, ASecondChangeMidRollEndsAtTheLatestBalance) {
    Start("Shop");
    Money().AddMoney(100);
    World().RunFor(1.0);
    Money().AddMoney(150);
    // By now the first roll is at about 0.714 of its way, near 207 on its path from 100 to 250.
    World().RunFor(0.3);
    Money().AddMoney(50);
    // The first roll would have ended at 250 by now, 1.1 seconds after its start. The second is
    // only 0.8 seconds old, so the number must lie strictly between 250 and 300.
    World().RunFor(0.8);
    const float shown = World().Get<MoneyDisplayText>("Money Counter").Shown();
    EXPECT_GT(shown, 250.0f) << "the second roll started from where the first had got to and goes on";
    EXPECT_LT(shown, 300.0f);
    World().RunFor(0.5);
    EXPECT_EQ(Text("Money Counter"), kCoin + "300");
}

// The 12.5 case tells the rounding rules apart: rounding halves to even would give 12. The last
// case also needs both placeholders filled, and 1234567 is small enough for a float to hold
// exactly.
TEST(TweenableTextFormat, WholeNumbersOnlyWithHalvesAwayFromZero) {
    EXPECT_EQ(TweenableText::Format("{0}", 12.4f), "12");
    EXPECT_EQ(TweenableText::Format("{0}", 12.6f), "13");
    EXPECT_EQ(TweenableText::Format("{0}", 12.5f), "13");
    EXPECT_EQ(TweenableText::Format("x {0} of {0}", 1234567.0f), "x 1234567 of 1234567") << "no separators";
}

// One row of the fill label table: `held` crates are added to the stack, `incoming` ones are only
// registered as on their way, and `label` names the object whose text is compared.
struct FillCase {
    const char* name;
    const char* label;
    int held;
    int incoming;
    const char* text;
};

// Builds on Displays to reuse its Text helper. The parameter comes in through the interface
// because the fixture is already a test class.
class StorageDisplayTexts : public Displays, public ::testing::WithParamInterface<FillCase> {};

TEST_P(StorageDisplayTexts, ReadTheStorage) {
    const FillCase& c = GetParam();
    Start("Shop");
    // Runs a frame before the stack is touched. The row with no crates changes nothing afterwards,
    // so its "0 / 3" must come from start-up alone.
    World().Frame();
    auto& stack = World().Get<TransportableStorage>("Stack");
    for (int i = 0; i < c.held; ++i) stack.Add(World().Spawn("templates/Crate").GetComponent<Transportable>());
    for (int i = 0; i < c.incoming; ++i)
        stack.RegisterIncoming(World().Spawn("templates/Crate").GetComponent<Transportable>());
    // No frame runs after the last crate, so the label has to be redrawn within the Add or
    // RegisterIncoming call itself.
    EXPECT_EQ(Text(c.label), c.text);
}

// Held and incoming crates are summed against a capacity of 3, so 2 + 1 already counts as full.
// The lambda supplies the test names, which must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, StorageDisplayTexts,
                         ::testing::Values(FillCase{"Empty", "Fill Label", 0, 0, "0 / 3"},
                                           FillCase{"HeldAndIncomingCount", "Fill Label", 1, 1, "2 / 3"},
                                           FillCase{"Full", "Fill Label", 3, 0, "MAX"},
                                           FillCase{"FullWithIncomingIsMax", "Fill Label", 2, 1, "MAX"},
                                           FillCase{"FullButCountWanted", "Fill Count Always", 3, 0, "3 / 3"},
                                           FillCase{"OnlyMaxWhenFull", "Fill Max Only", 2, 1, "MAX"},
                                           FillCase{"OnlyMaxBelowCapacity", "Fill Max Only", 1, 0, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Displays, TheFillLabelFollowsTheStorageWhileEnabledOnly) {
    Start("Shop");
    World().Frame();
    auto& stack = World().Get<TransportableStorage>("Stack");
    EXPECT_EQ(Text("Fill Label"), "0 / 3") << "drawn at start-up";
    stack.Add(World().Spawn("templates/Crate").GetComponent<Transportable>());
    EXPECT_EQ(Text("Fill Label"), "1 / 3");
    stack.RegisterIncoming(World().Spawn("templates/Crate").GetComponent<Transportable>());
    EXPECT_EQ(Text("Fill Label"), "2 / 3") << "an item on its way in counts";
    World().Get<StorageDisplay>("Fill Label").SetEnabled(false);
    // With one held, one registered and this one the total is 3, so a label still listening would
    // now read "MAX".
    stack.Add(World().Spawn("templates/Crate").GetComponent<Transportable>());
    EXPECT_EQ(Text("Fill Label"), "2 / 3");
}

// The heading (yaw, degrees) a rotation gives the forward axis.
float Heading(const engine::Quaternion& q) {
    // The height part of the direction is dropped, so pitch alone does not change the heading
    // unless it tips the axis past vertical. A direction of (1, 0, 1) gives 45 degrees and one
    // along positive z gives 0.
    const engine::Vector3 f = q * engine::Vector3::forward();
    return std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
}

TEST_F(Displays, ALabelTurnsAgainstTheCameraKeepingOnlyTheHeadingByDefault) {
    Start("Shop");
    const engine::Quaternion camera = engine::Quaternion::Euler(50, 30, 0);
    // The camera must be turned before the first frame, because that is when the labels take their
    // rotation from it.
    World().Object("Main Camera").transform().SetRotation(camera);
    World().Frame();  // the labels turn at start-up
    const engine::Quaternion yawOnly = World().Object("Yaw Label").transform().rotation();
    // An up axis that is still up means neither pitch nor roll is left in the rotation.
    EXPECT_TRUE(engine::Approximately(yawOnly * engine::Vector3::up(), engine::Vector3::up(), 1e-4f)) << "upright";
    // The expected heading is taken from the whole inverse, as the camera's pitch also affects it;
    // it is not simply minus 30.
    EXPECT_NEAR(Heading(yawOnly), Heading(engine::Quaternion::Inverse(camera)), 1e-3f);
    EXPECT_TRUE(engine::Approximately(World().Object("Turned Label").transform().rotation(),
                                      engine::Quaternion::Inverse(camera)));
}

TEST_F(Displays, OnlyALabelAskedToKeepsTurningWithTheCameraAfterStartUp) {
    Start("Shop");
    // Lets the labels take their start-up turn from the camera's original rotation before the
    // camera moves.
    World().Frame();
    const engine::Quaternion turned = engine::Quaternion::Euler(0, 40, 0);
    World().Object("Main Camera").transform().SetRotation(turned);
    World().Frame();
    EXPECT_TRUE(
        engine::Approximately(World().Object("Yaw Label").transform().rotation(), engine::Quaternion::identity()))
        << "turned once, at start-up";
    EXPECT_NEAR(Heading(World().Object("Following Label").transform().rotation()),
                Heading(engine::Quaternion::Inverse(turned)), 1e-3f);
}

TEST_F(Displays, UnderACameraPitchedStraightAheadALabelEndsUnturned) {
    Start("Shop");
    // Pitch without yaw leaves the inverse with a heading of 0, so a label that keeps only the
    // heading has nothing left to turn by.
    World().Object("Main Camera").transform().SetRotation(engine::Quaternion::Euler(50, 0, 0));
    World().Frame();
    EXPECT_TRUE(
        engine::Approximately(World().Object("Yaw Label").transform().rotation(), engine::Quaternion::identity()));
}

}  // namespace
}  // namespace uitest
