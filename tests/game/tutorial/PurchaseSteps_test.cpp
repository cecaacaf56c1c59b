// The tutorial steps driven by money or by the generator count: the tutorial cash, the balance
// targets that buy an area or a generator, and the generator count that buys the upgrade zone
// and points the camera at it.

#include <string>

#include <gtest/gtest.h>

#include "game/economy/GameManager.h"
#include "game/economy/UnlockableBase.h"
#include "game/logistics/MoneyPile.h"
#include "game/support/SaveFolder.h"
#include "game/tutorial/support/TutorialWorld.h"

namespace {

using Corvanith::GameName::FTUEBaseItem;
using Corvanith::GameName::GameManager;
using Corvanith::GameName::MoneyPile;
using Corvanith::GameName::UnlockableBase;
using DataObjects::FTUEState;
using DataObjects::UnlockableState;
using gametest::SavedValue;
using gametest::WriteSaveFile;
using tutorialtest::TutorialFixture;
using tutorialtest::TutorialWorld;

// Shared set-up for the money and generator tests. Begin has to come first, because the other
// helpers look things up in the world it starts.
class TutorialPurchaseSteps : public TutorialFixture {
protected:
    TutorialWorld& Begin() {
        auto& world = Start("Steps");
        world.Frame();
        return world;
    }
    // What the controller does to put a step on show.
    FTUEBaseItem& ShowStep(const char* name) {
        // The object is activated before Show, and this can already have an effect: a step whose
        // target has been reached may complete during SetActive.
        World().Object(name).SetActive(true);
        FTUEBaseItem& step = World().Get<FTUEBaseItem>(name);
        step.Show();
        return step;
    }
    GameManager& Game() { return World().Get<GameManager>("Managers"); }
    UnlockableState StateOf(const char* name) { return World().Get<UnlockableBase>(name).GetState(); }
};

// The balance can be traced through the test: 5 while the step is inactive, 20 from elsewhere
// while it is on show, then the pile's 10 * (4 + 1) = 50, which makes 75.
TEST_F(TutorialPurchaseSteps, TutorialCashIsTenTimesOneMoreThanTheInitialAmountAndCollectingItEndsTheStep) {
    auto& world = Begin();
    Game().AddMoney(5);
    EXPECT_EQ(world.Get<FTUEBaseItem>("Money Step").State(), FTUEState::Locked) << "not on show yet";

    FTUEBaseItem& step = ShowStep("Money Step");
    MoneyPile& pile = world.Get<MoneyPile>("Money Pile");
    EXPECT_EQ(pile.MoneyCount(), 50) << "initial amount 4: five additions of 10";
    EXPECT_TRUE(world.Object("Cash").activeSelf());
    int reports = 0;
    auto counter = step.OnCompletedAction.Connect([&](FTUEBaseItem*) { ++reports; });

    // This change arrives while the step is listening, but the 50 still lie in the pile, so it
    // must not count as collecting them.
    Game().AddMoney(20);  // a sale collected elsewhere first
    EXPECT_EQ(step.State(), FTUEState::Locked) << "hiding the pile now would take its cash away";
    EXPECT_TRUE(world.Object("Money Pile").activeSelf());

    // The pile is emptied by placing the collector on it and letting time pass, not by a direct
    // call, so the payment takes the same route as in play.
    world.Object("Collector").transform().SetPosition(pile.transform().position());
    world.RunFor(1.2);
    EXPECT_EQ(Game().Money(), 75) << "the tutorial cash reached the balance";
    EXPECT_EQ(step.State(), FTUEState::UnLocked);
    EXPECT_FALSE(world.Object("Money Pile").activeSelf()) << "completing hides the pile";
    // The step has completed by now, so a second report would mean that it still reacts to the
    // balance.
    Game().AddMoney(10);
    EXPECT_EQ(reports, 1) << "later changes are ignored";
}

// With no display the pile stays at 0, so there is no tutorial cash to wait for and the first
// change of the balance ends the step, unlike the 20 in the test above.
TEST_F(TutorialPurchaseSteps, TutorialCashWithoutItsDisplayPutsNoCashOutAndStillEndsOnTheNextChange) {
    auto& world = Begin();
    FTUEBaseItem& step = ShowStep("Bare Money Step");
    EXPECT_TRUE(world.Object("Bare Money Step Arrow").activeSelf()) << "the base show still runs";
    EXPECT_EQ(world.Get<MoneyPile>("Money Pile").MoneyCount(), 0) << "no display: no cash either";
    int reports = 0;
    auto counter = step.OnCompletedAction.Connect([&](FTUEBaseItem*) { ++reports; });

    Game().AddMoney(10);
    EXPECT_EQ(step.State(), FTUEState::UnLocked);
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(world.Object("Bare Money Step Arrow").activeSelf());
    EXPECT_FALSE(world.Object("Money Pile").activeSelf()) << "completing still hides the pile";
    EXPECT_EQ(SavedValue(folder_, "SavedFTUEStates")->at("bare_money"), 1);
}

TEST_F(TutorialPurchaseSteps, AreaStepBuysItsAreaWhenTheBalanceReachesTheTargetWhileOnShow) {
    auto& world = Begin();
    // 100 is well over the target of 50, so only being inactive can keep the step locked.
    Game().AddMoney(100);
    EXPECT_EQ(world.Get<FTUEBaseItem>("Area Step").State(), FTUEState::Locked) << "inactive: ignored";

    Game().SetMoney(0);  // quietly: SetMoney raises no notification
    FTUEBaseItem& step = ShowStep("Area Step");
    // 49 stays locked and 49 + 1 = 50 completes. Buying the area then takes 30, which leaves the
    // 20 checked below.
    Game().AddMoney(49);
    EXPECT_EQ(step.State(), FTUEState::Locked) << "one short of the target";
    Game().AddMoney(1);
    EXPECT_EQ(step.State(), FTUEState::UnLocked);
    EXPECT_EQ(StateOf("Area Unlock"), UnlockableState::Unlocked);
    EXPECT_EQ(Game().Money(), 20) << "the area's price is paid";
}

TEST_F(TutorialPurchaseSteps, GeneratorStepShownWithTheTargetAlreadyReachedCompletesAsItAppears) {
    auto& world = Begin();
    Game().AddMoney(45);
    EXPECT_EQ(world.Get<FTUEBaseItem>("Generator Buy Step").State(), FTUEState::Locked) << "inactive: ignored";

    // Show is not called here: activation alone makes the step compare the balance of 45 with its
    // target of 40. The purchase takes 20 and leaves 25.
    world.Object("Generator Buy Step").SetActive(true);
    EXPECT_EQ(world.Get<FTUEBaseItem>("Generator Buy Step").State(), FTUEState::UnLocked);
    EXPECT_EQ(StateOf("Generator Unlock"), UnlockableState::Unlocked);
    EXPECT_EQ(Game().Money(), 25);
}

TEST_F(TutorialPurchaseSteps, GeneratorStepWaitsForTheBalanceWhileOnShow) {
    Begin();
    // The balance starts below the target of 40, since otherwise the step would complete on
    // activation. It then goes 10, 39, 40, and only the last amount is enough.
    Game().SetMoney(10);
    FTUEBaseItem& step = ShowStep("Generator Buy Step");
    EXPECT_EQ(step.State(), FTUEState::Locked);
    Game().AddMoney(29);
    EXPECT_EQ(step.State(), FTUEState::Locked) << "39";
    Game().AddMoney(1);
    EXPECT_EQ(step.State(), FTUEState::UnLocked);
    EXPECT_EQ(StateOf("Generator Unlock"), UnlockableState::Unlocked);
}

TEST_F(TutorialPurchaseSteps, GeneratorStepSavedAsDoneIgnoresTheBalanceEvenOnShow) {
    // Written before Begin, because the step takes its state from the save while the level is
    // composed.
    WriteSaveFile(folder_, {{"SavedFTUEStates", R"({"buy_generator":1})"}});
    auto& world = Begin();
    FTUEBaseItem& step = world.Get<FTUEBaseItem>("Generator Buy Step");
    ASSERT_EQ(step.State(), FTUEState::UnLocked) << "the saved state is read during composition";
    int changes = 0;
    int reports = 0;
    auto stateWatcher = step.OnStateChanged.Connect([&](FTUEState) { ++changes; });
    auto counter = step.OnCompletedAction.Connect([&](FTUEBaseItem*) { ++reports; });

    world.Object("Generator Buy Step").SetActive(true);  // active: only the missing listener keeps it quiet
    // 45 is over the step's target of 40, so a step that still listened would buy the generator
    // and lower the balance.
    Game().AddMoney(45);
    EXPECT_EQ(StateOf("Generator Unlock"), UnlockableState::Locked) << "nothing is bought";
    EXPECT_EQ(Game().Money(), 45) << "nothing is paid";
    // State changes and completion reports are counted apart, so the step may neither set its
    // state again nor announce itself a second time.
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(reports, 0);
}

TEST_F(TutorialPurchaseSteps, ZoneStepCompletesInThePhysicsStepThatSeesTheGeneratorCountOnceOnly) {
    auto& world = Begin();
    // The generator is added while the step is inactive and no other follows. Its later completion
    // therefore comes from reading the count, not from a notice that one was added.
    Game().AddGenerator(&world.Get<MoneyPile>("Money Pile"));  // any component counts as one
    world.RunFor(0.1);
    EXPECT_EQ(world.Get<FTUEBaseItem>("Zone Step").State(), FTUEState::Locked) << "inactive: not polled";
    EXPECT_TRUE(world.cameraTargets.empty());

    FTUEBaseItem& step = ShowStep("Zone Step");
    int reports = 0;
    auto counter = step.OnCompletedAction.Connect([&](FTUEBaseItem*) { ++reports; });
    world.RunFor(0.1);
    EXPECT_EQ(step.State(), FTUEState::UnLocked);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(StateOf("Zone Unlock"), UnlockableState::Unlocked);
    ASSERT_EQ(world.cameraTargets.size(), 1u) << "one camera action, none for the show (no zoom)";
    // The camera is pointed at the step's own transform, not at that of the zone it buys.
    EXPECT_EQ(world.cameraTargets[0], &world.Object("Zone Step").transform());
}

}  // namespace
