// The tutorial steps done on a moment of the gameplay hub: each completes on its own event only
// while its object is active, reports once, and the drop-zone step brings its boxes.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/inject/Injector.h"
#include "game/economy/GameplayEvents.h"
#include "game/logistics/Transportable.h"
#include "game/logistics/TransportableStorage.h"
#include "game/support/SaveFolder.h"
#include "game/tutorial/support/TutorialWorld.h"

namespace {

using Corvanith::GameName::FTUEBaseItem;
using Corvanith::GameName::GameplayEvents;
using Corvanith::GameName::Transportable;
using Corvanith::GameName::TransportableStorage;
using DataObjects::FTUEState;
using gametest::SavedValue;
using tutorialtest::TutorialFixture;
using tutorialtest::TutorialWorld;

// One row per step: trigger is the hub moment that completes it, otherEvent a moment that must
// leave it locked. Both are plain function pointers, so a row can only name a sender that takes no
// arguments.
struct EventStepCase {
    const char* name;
    const char* step;
    void (*trigger)();
    void (*otherEvent)();
};

class TutorialEventSteps : public TutorialFixture, public ::testing::WithParamInterface<EventStepCase> {};

// The step's own event is first sent while it is inactive, then a wrong event and the right one
// while it is active, so both refusals are checked before the state changes.
TEST_P(TutorialEventSteps, CompleteOnceOnTheirOwnEventAndOnlyWhileActive) {
    const EventStepCase& c = GetParam();
    auto& world = Start("Steps");
    world.Frame();
    engine::GameObject& object = world.Object(c.step);
    FTUEBaseItem& step = *object.GetComponent<FTUEBaseItem>();
    int reports = 0;
    auto counter = step.OnCompletedAction.Connect([&](FTUEBaseItem*) { ++reports; });

    c.trigger();
    EXPECT_EQ(step.State(), FTUEState::Locked) << "inactive steps ignore their event";

    object.SetActive(true);
    step.Show();
    EXPECT_TRUE(world.Object(std::string(c.step) + " Arrow").activeSelf());
    c.otherEvent();
    EXPECT_EQ(step.State(), FTUEState::Locked) << "another moment does not count";

    // Both sends come before the checks: a step that kept listening would bring reports to 2,
    // while its state alone would still read UnLocked.
    c.trigger();
    c.trigger();
    EXPECT_EQ(step.State(), FTUEState::UnLocked);
    EXPECT_EQ(reports, 1) << "the step stops listening once done";
    EXPECT_FALSE(world.Object(std::string(c.step) + " Arrow").activeSelf());
    // The save keeps the state as a number under the step's ID, and 1 stands for UnLocked.
    EXPECT_EQ(SavedValue(folder_, "SavedFTUEStates")->at(step.GetID()), 1);
}

// Each otherEvent is the trigger of another row, so it is a moment that some step does answer.
// Collecting an item, for example, completes Generator Step but must leave Offload Step and Drop
// Step locked.
INSTANTIATE_TEST_SUITE_P(
    Tutorial, TutorialEventSteps,
    ::testing::Values(EventStepCase{"Generator", "Generator Step", &GameplayEvents::SendItemCollectedEvent,
                                    &GameplayEvents::SendItemDroppedEvent},
                      EventStepCase{"Offload", "Offload Step", &GameplayEvents::SendItemDroppedEvent,
                                    &GameplayEvents::SendItemCollectedEvent},
                      EventStepCase{"DropZone", "Drop Step", &GameplayEvents::SendDeliveredEvent,
                                    &GameplayEvents::SendItemCollectedEvent}),
    [](const auto& info) { return std::string(info.param.name); });

// inZone is how many of the three crates made per show the zone takes in; the others must be left
// loose in the scene.
struct BoxCase {
    const char* name;
    const char* step;
    const char* zone;
    int inZone;
};

class TutorialDropZoneBoxes : public TutorialFixture, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(TutorialDropZoneBoxes, AppearOneSecondAfterShowingAndARefusedOneStaysWhereItWasMade) {
    const BoxCase& c = GetParam();
    auto& world = Start("Steps");
    world.Frame();
    world.Object(c.step).SetActive(true);
    world.Object(c.step).GetComponent<FTUEBaseItem>()->Show();
    const TransportableStorage& zone = world.Get<TransportableStorage>(c.zone);

    // Running 0.95 s and then 0.1 s more puts the two checks at 0.95 s and 1.05 s, one on either
    // side of the one-second delay.
    world.RunFor(0.95);
    EXPECT_EQ(zone.Count(), 0) << "still inside the second";
    world.RunFor(0.1);
    EXPECT_EQ(zone.Count(), c.inZone);
    // Only root objects named Crate are counted, so a box the zone has taken must not turn up
    // here. With room for all, 3 - 3 = 0 are left over; with the small zone, 3 - 2 = 1.
    std::size_t looseCrates = 0;
    for (engine::GameObject* root : world.Scene().GetRootGameObjects()) looseCrates += root->Name() == "Crate";
    EXPECT_EQ(looseCrates, static_cast<std::size_t>(3 - c.inZone))
        << "a copy the full zone refuses is not destroyed and stays where it was made";
    world.RunFor(2.0);
    EXPECT_EQ(zone.Count(), c.inZone) << "one batch per show";
}

// The crate template is a catalogue item's: each copy carries that record, so it sells at its
// value like a box a belt made, not as a dead object nothing pays for.
TEST_F(TutorialFixture, TutorialBoxesMadeFromACatalogueTemplateAreThatItem) {
    auto& world = Start("Steps");
    world.Frame();
    world.Object("Drop Step").SetActive(true);
    world.Get<FTUEBaseItem>("Drop Step").Show();
    world.RunFor(1.05);
    const std::vector<Transportable*> boxes = world.Get<TransportableStorage>("Drop Zone").Items();
    // An empty list would let the loop below pass without checking anything, so a wrong count has
    // to end the test here.
    ASSERT_EQ(boxes.size(), 3u);
    for (const Transportable* box : boxes) {
        // ASSERT leaves the test before the next line would read through a null record.
        ASSERT_NE(box->ItemData(), nullptr);
        EXPECT_EQ(box->ItemData()->Value, 7);
        EXPECT_TRUE(box->CanBeSold());
    }
}

INSTANTIATE_TEST_SUITE_P(Tutorial, TutorialDropZoneBoxes,
                         ::testing::Values(BoxCase{"RoomForAll", "Drop Step", "Drop Zone", 3},
                                           BoxCase{"ZoneFillsUp", "Full Drop Step", "Small Zone", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialFixture, ShopStepStoresTheTutorialFlagBeforeItsOwnStateAndOnlyWhileOnShow) {
    auto& world = Start("Steps");
    world.Frame();
    FTUEBaseItem& step = world.Get<FTUEBaseItem>("Shop Step");
    ASSERT_TRUE(world.Object("Shop Step").activeSelf()) << "the controller shows it";
    // Stays empty if the state never changes, which fails the check below just as a missing flag
    // does. The watcher reads the save at the moment of the change: a step that set its state
    // first would find no flag yet, although the flag would be there by the end.
    std::optional<nlohmann::json> flagWhenStateSet;
    auto watcher =
        step.OnStateChanged.Connect([&](FTUEState) { flagWhenStateSet = SavedValue(folder_, "FTUECompleted"); });

    GameplayEvents::SendShopOpenEvent();
    EXPECT_EQ(flagWhenStateSet, nlohmann::json(true));
    EXPECT_EQ(step.State(), FTUEState::UnLocked);
    EXPECT_TRUE(world.Controller().TutorialCompleted()) << "through the injected controller";
}

TEST_F(TutorialFixture, ShopStepIgnoresTheShopWhileInactive) {
    auto& world = Start("Steps");
    world.Frame();
    // The start-up frame has already put this step on show, so it is switched off again before the
    // shop event is sent.
    world.Object("Shop Step").SetActive(false);
    GameplayEvents::SendShopOpenEvent();
    EXPECT_EQ(world.Get<FTUEBaseItem>("Shop Step").State(), FTUEState::Locked);
    // The key must be absent from the save; a stored false would fail here too.
    EXPECT_FALSE(SavedValue(folder_, "FTUECompleted").has_value());
}

TEST_F(TutorialFixture, AShopStepInALevelWithoutTheControllerIsACompositionErrorNamingIt) {
    // The world is built directly so that Load runs inside the try block. FAIL returns from the
    // test if Load comes back without throwing, so it does not end up in the catch.
    TutorialWorld world(folder_);
    try {
        world.Load("NoController");
        FAIL() << "NoController was composed";
    } catch (const engine::CompositionError& e) {
        const std::string message = e.what();
        // Each part is looked for by itself, so the message is free in its order and other wording
        // but has to contain all four.
        for (const char* part : {"UpgradeZoneFTUE", "Shop Step", "FTUEController", "nobody bound"})
            EXPECT_NE(message.find(part), std::string::npos) << message;
    }
}

}  // namespace
