// Restarts: one data folder, one run after the other. What the first run earned and bought is
// what the second run starts with; dependants come back from their own saved state.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/TextLabel.h"
#include "game/economy/EconomyWorld.h"
#include "game/economy/TestTutorialStep.h"

namespace {

using DataObjects::FTUEState;
using DataObjects::UnlockableState;
using economytest::EconomyFixture;
using economytest::TestTutorialStep;
using gametest::SavedValue;
using gametest::WriteSaveFile;

// Plays several runs over the one folder the fixture keeps, and compares what a later run reads
// with what an earlier one left. Start opens a world on that folder and Stop ends it, so each
// earlier run sits in its own block and stops before the next starts. Other cases write the save
// by hand before Start, to reach states that normal play would not leave. The recurring question
// is whether a dependant takes its state from its own saved value or from a change in its
// prerequisite.
class EconomyRestart : public EconomyFixture {};

TEST_F(EconomyRestart, MoneyTiersAndPurchasesOfTheFirstRunAreReadBackInTheSecond) {
    {
        auto& world = Start();
        world.Frame();
        world.Game().AddMoney(3000);
        ASSERT_TRUE(world.Game().TryUpgrade("capacity"));
        ASSERT_TRUE(world.Game().TryUpgrade("capacity"));
        world.Game().CheckUnlock("gate_a");
        world.Game().CheckUnlock("gate_b");
        // Both gates are now bought, which is what moves the hall from hidden to locked. The next
        // run must find this state in the save.
        ASSERT_EQ(world.Unlockable("hall").GetState(), UnlockableState::Locked);
        world.Frame();
        Stop();
    }
    {
        auto& world = Start();
        // Two capacity tiers and two gates cost 470 in all, which leaves 2530.
        EXPECT_EQ(world.Game().Money(), 3000 - 50 - 120 - 100 - 200);
        EXPECT_EQ(world.Stats().GetStatTier("capacity"), 2);
        EXPECT_EQ(world.Stats().GetUpgradeCost("capacity"), 300);
        // The base of 3 plus 1 for each of the two tiers bought; the next tier on offer is the
        // third, at 300.
        EXPECT_FLOAT_EQ(world.Stats().GetSimpleStat("capacity").Value(), 5.0f);
        EXPECT_TRUE(world.Game().IsUnlocked("gate_a"));
        EXPECT_TRUE(world.Game().IsUnlocked("gate_b"));
        EXPECT_FALSE(world.Game().IsUnlocked("free"));
        // The hall registers after its gates, which come back unlocked without a change to
        // react to: only its own saved state makes it locked.
        EXPECT_EQ(world.Unlockable("hall").GetState(), UnlockableState::Locked);
        EXPECT_TRUE(world.Object("Hall Closed").activeSelf());
        EXPECT_EQ(world.Object("Hall Price Tag").GetComponent<engine::TextLabel>()->text,
                  "<sprite=\"text-sprites\" index=0>1500");
        world.Game().CheckUnlock("hall");
        // 2530 less the hall's 1500.
        EXPECT_EQ(world.Game().Money(), 1030);
        Stop();
    }
    // A third run shows that a purchase made in a restored world is saved as well.
    auto& world = Start();
    EXPECT_EQ(world.Unlockable("hall").GetState(), UnlockableState::Unlocked);
    EXPECT_TRUE(world.Object("Hall Open").activeSelf());
    EXPECT_FALSE(world.Object("Hall Closed").activeSelf());
    EXPECT_EQ(world.Game().Money(), 1030);
}

TEST_F(EconomyRestart, ADependantRestoredHiddenBecomesLockedOnlyIfItRegistersBeforeItsPrerequisite) {
    // In the saved map 0 stands for unlocked, 1 for locked and 2 for hidden. Both dependants are
    // therefore stored as hidden although their prerequisite is already unlocked.
    WriteSaveFile(folder_, {{"Money", "1000"}, {"UnlockableStates", R"({"early":2,"pre":0,"late":2})"}});
    auto& world = Start("Restored");
    EXPECT_EQ(world.Unlockable("pre").GetState(), UnlockableState::Unlocked);
    EXPECT_EQ(world.Unlockable("early").GetState(), UnlockableState::Locked);
    EXPECT_EQ(world.Unlockable("late").GetState(), UnlockableState::Hidden);
    // The correction made to "early" while loading has also reached the disk, as 1, while "late"
    // keeps its stored 2.
    const auto saved = SavedValue(folder_, "UnlockableStates").value();
    EXPECT_EQ(saved.at("early"), 1);
    EXPECT_EQ(saved.at("late"), 2);
    // Hidden, but its prerequisite is unlocked: it can still be bought.
    world.Unlockable("late").Unlock();
    EXPECT_EQ(world.Unlockable("late").GetState(), UnlockableState::Unlocked);
    // The price of "late" is 400, taken from the 1000 in the save.
    EXPECT_EQ(world.Game().Money(), 600);
}

TEST_F(EconomyRestart, ADependantUnlockedInTheFirstRunComesBackLockedFromItsOwnState) {
    {
        auto& world = Start("Restored");
        // Exactly the price of "pre", so the balance ends at 0.
        world.Game().SetMoney(10);
        world.Unlockable("pre").Unlock();
        ASSERT_EQ(world.Unlockable("early").GetState(), UnlockableState::Locked);
        ASSERT_EQ(world.Unlockable("late").GetState(), UnlockableState::Locked);
        Stop();
    }
    auto& world = Start("Restored");
    EXPECT_EQ(world.Unlockable("early").GetState(), UnlockableState::Locked);
    // Here "late" was saved as locked, so it comes back locked even though it registers after its
    // prerequisite and hears no change from it.
    EXPECT_EQ(world.Unlockable("late").GetState(), UnlockableState::Locked);
    EXPECT_EQ(world.Game().Money(), 0);
}

TEST_F(EconomyRestart, ATutorialStepCompletedInTheFirstRunIsInitialisedCompleted) {
    {
        Start();
        auto* step = World().Scene().CreateObject("Step")->AddComponent<TestTutorialStep>();
        step->SetID("intro");
        // The step has its id before it is registered, and changes state only afterwards, so the
        // registry can hear the change and store it under "intro".
        World().Levels().AddFTUE(step);
        step->SetState(FTUEState::UnLocked);
        Stop();
    }
    Start();
    // Scene objects do not outlive a run, so the second run builds a new step and gives it the
    // same id to match the saved state.
    auto* step = World().Scene().CreateObject("Step")->AddComponent<TestTutorialStep>();
    step->SetID("intro");
    World().Levels().AddFTUE(step);
    // Exactly one entry: the step is initialised once, straight with the saved state, and does not
    // pass through the default first.
    EXPECT_EQ(step->received, std::vector<FTUEState>{FTUEState::UnLocked});
    EXPECT_TRUE(World().Levels().IsFTUECompleted("intro"));
}

}  // namespace
