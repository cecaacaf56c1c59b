// The tutorial controller: where a start-up begins (from the saved step states and the
// completion flag), the fixed pause between a completion and the next step, the completion
// flag, and the developer key.

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/support/SaveFolder.h"
#include "game/tutorial/support/TutorialWorld.h"

namespace {

using DataObjects::FTUEState;
using gametest::SavedValue;
using gametest::WriteSaveFile;
using tutorialtest::TutorialFixture;
using tutorialtest::TutorialWorld;

// The order has to match the controller's list, because its index is used to look up names here.
// The sixth character of each name must stay the step's letter: ActiveSteps reads name[5], which
// is B for "Step B".
const std::vector<const char*> kSteps = {"Step A", "Step B", "Step C"};

// Which of the three steps are active, as "A-C" style letters, for readable failures.
std::string ActiveSteps(TutorialWorld& world) {
    std::string out;
    for (const char* name : kSteps)
        if (world.Object(name).activeSelf()) out += name[5];
    return out;
}

// Which of the steps' screen hints are up, the same way. The level leaves them all active, so
// only the steps can have switched them.
std::string ActiveHints(TutorialWorld& world) {
    std::string out;
    for (const char* letter : {"A", "B", "C"})
        if (world.Object(std::string("Hint ") + letter).activeSelf()) out += letter;
    return out;
}

// One start-up: the save it begins with and what must be seen after the first frame. An empty save
// map means no save file is written, an empty log means no yellow line is expected, and an index
// of 3 is one past the last step.
struct StartCase {
    const char* name;
    std::map<std::string, std::string> save;
    std::string active;  // steps whose objects are active after start-up
    int index;
    int shows;  // total Show calls
    const char* log;
    bool completed;  // the flag in the save and in the controller after start-up
};

class TutorialStartUp : public TutorialFixture, public ::testing::WithParamInterface<StartCase> {
protected:
    // The controller's own log lines.
    std::size_t YellowLines() const {
        // Every line with the yellow prefix counts, whatever follows it, so an unexpected extra
        // line is noticed as well as a missing one.
        std::size_t n = 0;
        for (const engine::LogRecord& r : log_.Records()) n += r.message.starts_with("<color=yellow>");
        return n;
    }
};

TEST_P(TutorialStartUp, ShowsTheFirstStepNotYetDoneOrEndsTheTutorial) {
    const StartCase& c = GetParam();
    // The save has to be in place before Start, since the steps read their saved states while the
    // level is composed.
    if (!c.save.empty()) WriteSaveFile(folder_, c.save);
    auto& world = Start("Controller");
    world.Frame();

    EXPECT_EQ(ActiveSteps(world), c.active);
    EXPECT_EQ(world.Controller().CurrentIndex(), c.index);
    int shows = 0;
    for (const char* name : kSteps) shows += world.Step(name).shows;
    EXPECT_EQ(shows, c.shows);
    // The index alone does not say that a step is on show: it is 0 in the Finished case although
    // nothing was shown, and 3 lies past the end of kSteps. Both conditions are needed before it
    // is used as a lookup.
    if (c.index < 3 && c.shows == 1) {
        EXPECT_EQ(world.Step(kSteps[c.index]).shows, 1) << "the step on show is the one shown";
        EXPECT_TRUE(world.Object(std::string("Arrow ") + "ABC"[c.index]).activeSelf()) << "its arrow is up";
    }
    // When no step is shown the expected text is empty. As the level starts with all three hints
    // up, this also proves that the steps took theirs down when the tutorial is already over.
    const std::string hints = c.index < 3 && c.shows == 1 ? std::string(1, "ABC"[c.index]) : "";
    EXPECT_EQ(ActiveHints(world), hints) << "only the step on show has its hint up";
    // The total is checked apart from the text, so the expected line must be the only yellow one.
    EXPECT_EQ(YellowLines(), *c.log ? 1u : 0u);
    if (*c.log) {
        EXPECT_EQ(LogCount(c.log), 1u) << c.log;
    }
    // A missing key compares unequal to true, so a flag never stored and a flag stored as false
    // both count as not completed.
    EXPECT_EQ(SavedValue(folder_, "FTUECompleted") == nlohmann::json(true), c.completed);
    EXPECT_EQ(world.Controller().TutorialCompleted(), c.completed);
}

// The index is that of the first step saved as 0. States 1, 1, 0 give index 2 and show C; 1, 0, 1
// give index 1 and show B, although C is already done; 1, 1, 1 run off the end at index 3 with no
// show and no log line. A stored flag wins over the step states: the Finished row has all three at
// 0 and still shows nothing.
INSTANTIATE_TEST_SUITE_P(
    Tutorial, TutorialStartUp,
    ::testing::Values(
        StartCase{"Fresh", {}, "A", 0, 1, "<color=yellow> showing item </color>0", false},
        StartCase{"HalfDone",
                  {{"SavedFTUEStates", R"({"a":1,"b":1,"c":0})"}},
                  "C",
                  2,
                  1,
                  "<color=yellow> showing item </color>2",
                  false},
        StartCase{"MiddleStepLeft",
                  {{"SavedFTUEStates", R"({"a":1,"b":0,"c":1})"}},
                  "B",
                  1,
                  1,
                  "<color=yellow> showing item </color>1",
                  false},
        // The flag set: the steps keep the active state the level gives them and none is shown.
        StartCase{"Finished",
                  {{"FTUECompleted", "true"}, {"SavedFTUEStates", R"({"a":0,"b":0,"c":0})"}},
                  "ABC",
                  0,
                  0,
                  "<color=yellow> Tutorial Completed </color>",
                  true},
        // Every step done but the flag never stored: the tutorial ends here and stores it.
        StartCase{"AllDoneWithoutTheFlag", {{"SavedFTUEStates", R"({"a":1,"b":1,"c":1})"}}, "", 3, 0, "", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The first start finds no flag, so it stores one without logging. The second start takes the
// branch for a finished tutorial, which is where the completed line comes from.
TEST_F(TutorialStartUp, AnEmptyStepListStoresTheFlagAtOnceAndLogsNothing) {
    auto& world = Start("Empty");
    world.Frame();
    EXPECT_EQ(SavedValue(folder_, "FTUECompleted"), nlohmann::json(true));
    EXPECT_EQ(YellowLines(), 0u) << "not even the completed line";
    auto& again = Start("Empty");
    again.Frame();
    EXPECT_EQ(LogCount("<color=yellow> Tutorial Completed </color>"), 1u) << "the next start sees the flag";
}

TEST_F(TutorialStartUp, AStepDoneByDefaultIsSkippedAtStartButShownWhenItsTurnComesInPlay) {
    auto& world = Start("DoneByDefault");
    world.Frame();
    EXPECT_EQ(ActiveSteps(world), "A");
    world.Step("Step A").CompleteFTUE();
    world.Frame();
    world.Frame();
    EXPECT_EQ(ActiveSteps(world), "B") << "the controller follows the list, not the saved states";
    // Being active is not enough: the count proves that Show itself ran once for the step.
    EXPECT_EQ(world.Step("Step B").shows, 1);
}

using TutorialProgress = TutorialFixture;

TEST_F(TutorialProgress, TheNextStepAppearsOnlyAfterTheFixedPause) {
    auto& world = Start("Controller");
    world.Frame();
    world.Step("Step A").CompleteFTUE();
    EXPECT_FALSE(world.Object("Arrow A").activeSelf()) << "completing hides the arrow at once";
    EXPECT_EQ(ActiveHints(world), "") << "and the hint";
    // The new state is in the save as soon as the step completes, before the pause has run, so
    // quitting during the pause does not lose it.
    EXPECT_EQ(SavedValue(folder_, "SavedFTUEStates"), nlohmann::json::parse(R"({"a":1,"b":0,"c":0})"));

    // The checks fall at 0.45 s and 0.55 s after the completion, on either side of the 0.5 s
    // pause. Until it ends, step A's object stays active, although its arrow and hint are already
    // gone.
    world.RunFor(0.45);
    EXPECT_EQ(ActiveSteps(world), "A") << "still inside the 0.5 s pause";
    EXPECT_EQ(world.Step("Step B").shows, 0);

    world.RunFor(0.1);
    EXPECT_EQ(ActiveSteps(world), "B");
    EXPECT_EQ(world.Step("Step B").shows, 1);
    EXPECT_TRUE(world.Object("Arrow B").activeSelf());
    EXPECT_EQ(ActiveHints(world), "B");
    EXPECT_EQ(world.Controller().CurrentIndex(), 1);
}

// Even with no time to wait, the move is put off to the next frame, so code that completes a step
// can rely on the next one not being shown before the call returns.
TEST_F(TutorialProgress, AZeroPauseShowsTheNextStepOnTheFollowingFrameNotTheSameOne) {
    auto& world = Start("ZeroDelay");
    world.Frame();
    world.Step("Step A").CompleteFTUE();
    EXPECT_EQ(world.Step("Step B").shows, 0) << "not inside the completion call";
    world.Frame();
    EXPECT_EQ(world.Step("Step B").shows, 1);
    EXPECT_FALSE(world.Object("Step A").activeSelf());
}

TEST_F(TutorialProgress, AfterTheLastStepNothingIsShownAndTheNextStartEndsTheTutorial) {
    auto& world = Start("Controller");
    world.Frame();
    for (const char* name : kSteps) {
        world.Step(name).CompleteFTUE();
        // 0.6 s outlasts the 0.5 s pause, so the next step is on show before the loop completes
        // it.
        world.RunFor(0.6);
    }
    EXPECT_EQ(ActiveSteps(world), "");
    EXPECT_EQ(world.Controller().CurrentIndex(), 3);
    // Running past the last step leaves the flag unset. The restart below finds every step saved
    // as done, and that is what stores it.
    EXPECT_FALSE(SavedValue(folder_, "FTUECompleted").has_value()) << "only FinishTutorial stores it in play";

    auto& again = Start("Controller");
    again.Frame();
    EXPECT_EQ(ActiveSteps(again), "");
    EXPECT_EQ(SavedValue(folder_, "FTUECompleted"), nlohmann::json(true));
}

// Step A is still not done when the flag is stored, so the restart would show it again if the step
// states alone decided.
TEST_F(TutorialProgress, FinishTutorialStoresTheFlagSoTheNextStartShowsNothing) {
    auto& world = Start("Controller");
    world.Frame();
    world.Controller().FinishTutorial();
    EXPECT_EQ(SavedValue(folder_, "FTUECompleted"), nlohmann::json(true));
    EXPECT_EQ(ActiveSteps(world), "A") << "the running tutorial is not torn down";

    auto& again = Start("Controller");
    again.Frame();
    for (const char* name : kSteps) EXPECT_EQ(again.Step(name).shows, 0);
}

TEST_F(TutorialProgress, OneCameraActionPerShowOfAZoomingStep) {
    auto& world = Start("Controller");
    world.Frame();
    world.Step("Step A").CompleteFTUE();
    world.RunFor(0.6);
    // Both A and B have been shown by now, so this one check covers the two of them.
    EXPECT_TRUE(world.cameraTargets.empty()) << "steps A and B do not zoom";
    world.Step("Step B").CompleteFTUE();
    world.RunFor(0.6);
    // ASSERT keeps the next line from indexing an empty list.
    ASSERT_EQ(world.cameraTargets.size(), 1u);
    EXPECT_EQ(world.cameraTargets[0], &world.Object("Step C").transform());
}

// The same key strokes are run with developer mode on and off. shownAfterRestart is the step a new
// start must pick from the saved states: B if A was marked done, A if the key was ignored.
struct DeveloperKeyCase {
    const char* name;
    bool developerMode;
    FTUEState savedAfter;
    const char* shownAfterRestart;
};

class TutorialDeveloperKey : public TutorialFixture, public ::testing::WithParamInterface<DeveloperKeyCase> {};

TEST_P(TutorialDeveloperKey, ReleasingVMarksTheStepDoneWithoutMovingOn) {
    const DeveloperKeyCase& c = GetParam();
    auto& world = Start("Controller");
    world.Engine().SetDeveloperMode(c.developerMode);
    world.Frame();
    // Press and release are queued for separate frames, so the game sees the key held in one frame
    // and let go in a later one.
    world.Engine().keyboard().QueuePress(engine::Key::V);
    world.Frame();
    world.Engine().keyboard().QueueRelease(engine::Key::V);
    // A full second is twice the 0.5 s pause, so a move to step B would have happened by the
    // checks below.
    world.RunFor(1.0);

    EXPECT_EQ(world.Step("Step A").State(), c.savedAfter);
    // The state is in the save in both modes, as 1 after the key took effect and as 0 when it was
    // ignored.
    EXPECT_EQ(SavedValue(folder_, "SavedFTUEStates")->at("a"), static_cast<int>(c.savedAfter));
    EXPECT_EQ(ActiveSteps(world), "A") << "the step stays on show";
    EXPECT_EQ(world.Step("Step B").shows, 0);

    auto& again = Start("Controller");
    again.Frame();
    EXPECT_EQ(again.Step(c.shownAfterRestart).shows, 1);
}

INSTANTIATE_TEST_SUITE_P(Tutorial, TutorialDeveloperKey,
                         ::testing::Values(DeveloperKeyCase{"DeveloperMode", true, FTUEState::UnLocked, "Step B"},
                                           DeveloperKeyCase{"PlayerMode", false, FTUEState::Locked, "Step A"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
