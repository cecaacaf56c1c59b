// The level registry: default states saved on the first start, saved states handed back,
// changes saved at once, unknown saved ids kept, duplicate ids, and tutorial steps.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/economy/EconomyWorld.h"
#include "game/economy/TestTutorialStep.h"
#include "game/support/SaveFolder.h"

namespace {

using DataObjects::FTUEState;
using DataObjects::UnlockableState;
using economytest::EconomyFixture;
using economytest::TestTutorialStep;
using gametest::SavedValue;
using gametest::WriteSaveFile;
using nlohmann::json;

// Writes of the save file so far: its write counter counts from 0 at the first write.
int SaveFileWrites(const std::filesystem::path& folder) {
    // Parsing runs with exceptions off: empty or damaged text gives a discarded value, which is
    // not an object and so counts as no writes.
    const json file = json::parse(gametest::SaveFileText(folder), nullptr, false);
    if (!file.is_object() || !file.contains("_v")) return 0;
    // The counter is stored as text and starts at 0, so a stored "4" means five writes.
    return std::stoi(file["_v"].get<std::string>()) + 1;
}

class EconomyLevelManager : public EconomyFixture {
protected:
    // Creates a tutorial step and registers it. The id is set first because the level manager
    // files the step under it. A run must have been started, since the step is created in the
    // current scene.
    TestTutorialStep& AddStep(const std::string& id) {
        auto* step = World().Scene().CreateObject("Step " + id)->AddComponent<TestTutorialStep>();
        step->SetID(id);
        World().Levels().AddFTUE(step);
        return *step;
    }
};

TEST_F(EconomyLevelManager, TheFirstStartSavesEveryDefaultStateBeforeAnyFrame) {
    auto& world = Start();
    // The saved numbers stand for states: 0 is unlocked, 1 locked and 2 hidden. No frame has run
    // yet, so these entries come from loading the scene.
    EXPECT_EQ(SavedValue(folder_, "UnlockableStates"),
              json::object({{"gate_a", 1}, {"gate_b", 1}, {"hall", 2}, {"free", 1}, {"shed", 1}}));
    EXPECT_EQ(world.Unlockable("hall").GetState(), UnlockableState::Hidden);
    EXPECT_EQ(world.Unlockable("gate_a").GetState(), UnlockableState::Locked);
}

// A newcomer without a saved state is in the file as soon as it registers, not at the end of
// start-up: one write per new id; ids already saved cost no write.
TEST_F(EconomyLevelManager, TheFirstStartWritesOncePerNewIdAndARestartWritesNothing) {
    Start();
    EXPECT_EQ(SaveFileWrites(folder_), 5) << "one write for each of the five unlockables";
    Stop();
    // The second run reads the same folder, so a count still at 5 shows that restoring known ids
    // does not write them again.
    Start();
    EXPECT_EQ(SaveFileWrites(folder_), 5) << "every id is saved already";
}

TEST_F(EconomyLevelManager, ASavedUnlockedOneStartsUnlockedAndItsLaterChangesAreNotSaved) {
    // The file is written before Start, so the run finds it as its existing save.
    WriteSaveFile(folder_, {{"UnlockableStates", R"({"gate_a":0})"}});
    auto& world = Start();
    auto& gate = world.Unlockable("gate_a");
    EXPECT_EQ(gate.GetState(), UnlockableState::Unlocked);

    gate.SetUnlockState(UnlockableState::Locked);
    world.Unlockable("free").Unlock();  // some other change writes the map

    const auto saved = SavedValue(folder_, "UnlockableStates").value();
    // The map has been rewritten, as the 0 for free shows, yet gate_a keeps its old 0 instead of
    // the 1 for locked. An unlockable that starts unlocked is not tracked further, so locking it
    // later reaches neither the file nor the manager's map.
    EXPECT_EQ(saved.at("gate_a"), 0);
    EXPECT_EQ(saved.at("free"), 0);
    EXPECT_EQ(world.Levels().SavedUnlockableStates().at("gate_a"), UnlockableState::Unlocked);
}

TEST_F(EconomyLevelManager, AChangeOfALockedOneIsInTheFileAtOnce) {
    auto& world = Start();
    // Unlocking costs money, so the balance has to be there before the gates are opened.
    world.Game().SetMoney(300);
    world.Unlockable("gate_a").Unlock();
    EXPECT_EQ(SavedValue(folder_, "UnlockableStates").value().at("gate_a"), 0);
    world.Unlockable("gate_b").Unlock();  // the hall shows itself
    const auto saved = SavedValue(folder_, "UnlockableStates").value();
    EXPECT_EQ(saved.at("gate_b"), 0);
    // Opening gate_b after gate_a moves hall from hidden (2) to locked (1), and this change, which
    // no test code asked for directly, is saved as well.
    EXPECT_EQ(saved.at("hall"), 1);
}

// Both maps are rewritten after a change to another id. The entries for ghost and old_step match
// nothing registered here and must survive that rewrite with their values.
TEST_F(EconomyLevelManager, SavedIdsTheSceneNoLongerHasAreWrittenBackUnchanged) {
    WriteSaveFile(folder_,
                  {{"UnlockableStates", R"({"ghost":1,"gate_a":1})"}, {"SavedFTUEStates", R"({"old_step":0})"}});
    auto& world = Start();
    world.Game().SetMoney(100);
    world.Unlockable("gate_a").Unlock();
    AddStep("intro").SetState(FTUEState::UnLocked);

    const auto unlockables = SavedValue(folder_, "UnlockableStates").value();
    EXPECT_EQ(unlockables.at("ghost"), 1);
    EXPECT_EQ(unlockables.at("gate_a"), 0);
    EXPECT_EQ(SavedValue(folder_, "SavedFTUEStates"), json::object({{"old_step", 0}, {"intro", 1}}));
}

TEST_F(EconomyLevelManager, ADamagedStateMapStartsEveryUnlockableFromItsDefault) {
    // The state is a word where a number is expected. The map is not used, and every unlockable is
    // saved again with its default.
    WriteSaveFile(folder_, {{"UnlockableStates", R"({"gate_a":"open"})"}});
    auto& world = Start();
    EXPECT_EQ(world.Unlockable("gate_a").GetState(), UnlockableState::Locked);
    EXPECT_EQ(SavedValue(folder_, "UnlockableStates"),
              json::object({{"gate_a", 1}, {"gate_b", 1}, {"hall", 2}, {"free", 1}, {"shed", 1}}));
}

TEST_F(EconomyLevelManager, ASecondUnlockableWithTheSameIdIsReportedOnceAndIgnored) {
    auto& world = Start("Oddities");
    EXPECT_EQ(LogCount("Unlockable twin already exists!", engine::LogLevel::Warning), 1u);
    auto* first = world.Object("Twin First").GetComponent<Corvanith::GameName::UnlockableBase>();
    auto* second = world.Object("Twin Second").GetComponent<Corvanith::GameName::UnlockableBase>();
    // The one registered first keeps the id, so lookups return it and its state is the one saved.
    EXPECT_EQ(world.Levels().GetUnlockable("twin"), first);
    EXPECT_EQ(first->GetState(), UnlockableState::Locked);

    // Were the second one tracked, the saved value would turn from 1 into 2.
    second->SetUnlockState(UnlockableState::Hidden);
    EXPECT_EQ(SavedValue(folder_, "UnlockableStates").value().at("twin"), 1) << "the second one is not saved";
}

TEST_F(EconomyLevelManager, AnUndecidedDefaultIsReportedAndKeepsItsLook) {
    auto& world = Start("Oddities");
    EXPECT_EQ(LogCount("Unlockable default state should not be Default!", engine::LogLevel::Warning), 1u);
    EXPECT_EQ(world.Unlockable("undecided").GetState(), UnlockableState::Default);
    // The open and the closed look are both still active: an undecided state switches neither of
    // them off.
    EXPECT_TRUE(world.Object("Undecided Open").activeSelf());
    EXPECT_TRUE(world.Object("Undecided Closed").activeSelf());
}

TEST_F(EconomyLevelManager, LookupsOfUnknownIds) {
    auto& world = Start();
    log_.Sink().Clear();
    EXPECT_EQ(world.Levels().GetUnlockable("nope"), nullptr);
    EXPECT_EQ(LogCount("Unlockable nope does not exist!", engine::LogLevel::Warning), 1u);
    EXPECT_EQ(world.Levels().GetFTUE("nope"), nullptr);
    EXPECT_EQ(LogCount("FTUE nope does not exist!", engine::LogLevel::Warning), 1u);
    // Cleared again because the two lookups above warn. The yes-or-no questions that follow must
    // answer false for an unknown id without logging at any level.
    log_.Sink().Clear();
    EXPECT_FALSE(world.Levels().IsUnlocked("nope"));
    EXPECT_FALSE(world.Levels().IsFTUECompleted("nope"));
    EXPECT_FALSE(world.Levels().UnlockableExists("nope"));
    EXPECT_EQ(log_.Count(), 0u);
    EXPECT_TRUE(world.Levels().UnlockableExists("hall"));
    EXPECT_FALSE(world.Levels().IsUnlocked("gate_a"));
}

// A step with no saved state is handed Default and saved as 0 right away. Completion is saved as
// 1, the reverse of the unlockables, where 0 is the open state.
TEST_F(EconomyLevelManager, ANewTutorialStepIsSavedAtOnceAndSoIsItsCompletion) {
    Start();
    auto& step = AddStep("intro");
    EXPECT_EQ(step.received, std::vector<FTUEState>{FTUEState::Default});
    EXPECT_EQ(SavedValue(folder_, "SavedFTUEStates"), json::object({{"intro", 0}}));
    EXPECT_FALSE(World().Levels().IsFTUECompleted("intro"));

    step.SetState(FTUEState::UnLocked);
    EXPECT_EQ(SavedValue(folder_, "SavedFTUEStates"), json::object({{"intro", 1}}));
    EXPECT_TRUE(World().Levels().IsFTUECompleted("intro"));
    EXPECT_EQ(World().Levels().GetFTUE("intro"), &step);
}

TEST_F(EconomyLevelManager, ASavedStepGetsItsStateAndACompletedOneIsNoLongerSaved) {
    WriteSaveFile(folder_, {{"SavedFTUEStates", R"({"done":1,"pending":0})"}});
    Start();
    auto& done = AddStep("done");
    auto& pending = AddStep("pending");
    // A saved 1 comes back as UnLocked and a saved 0 as Locked, not as the Default that a new step
    // receives.
    EXPECT_EQ(done.received, std::vector<FTUEState>{FTUEState::UnLocked});
    EXPECT_EQ(pending.received, std::vector<FTUEState>{FTUEState::Locked});

    done.SetState(FTUEState::Locked);
    pending.SetState(FTUEState::UnLocked);
    // The step that was complete at registration is no longer followed, so setting it to Locked
    // leaves its 1 in place. The pending one is still followed and goes from 0 to 1.
    EXPECT_EQ(SavedValue(folder_, "SavedFTUEStates"), json::object({{"done", 1}, {"pending", 1}}));
}

TEST_F(EconomyLevelManager, ASecondStepWithTheSameIdIsReportedAndNotInitialised) {
    Start();
    auto& first = AddStep("intro");
    log_.Sink().Clear();
    auto& second = AddStep("intro");
    // The duplicate step is reported at Info level, unlike the duplicate unlockable, which is a
    // warning.
    EXPECT_EQ(LogCount("<color=red> FTUE Item already exists </color>", engine::LogLevel::Info), 1u);
    EXPECT_TRUE(second.received.empty());
    EXPECT_EQ(World().Levels().GetFTUE("intro"), &first);
    // The rejected step can still change its own state, but the saved entry belongs to the first
    // one and stays 0.
    second.SetState(FTUEState::UnLocked);
    EXPECT_EQ(SavedValue(folder_, "SavedFTUEStates"), json::object({{"intro", 0}}));
}

}  // namespace
