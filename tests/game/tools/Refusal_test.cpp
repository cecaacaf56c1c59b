// Refusals: which pads turn the player away for what it carries (announced once per entry, with
// the pad's transform), and the pad's flash: red and shaking, then exactly as it was.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "game/economy/GameplayEvents.h"
#include "game/tools/RefusalFlash.h"
#include "game/ui/FeedbackWorld.h"
#include "game/zones/GeneratorBase.h"

namespace uitest {
namespace {

using namespace Corvanith::GameName;
using DataObjects::ItemType;

// Records the name of the pad in each refusal, in order. Names are stored, not pointers, so the
// checks do not depend on the pad object afterwards.
class Refusals : public FeedbackFixture {
protected:
    void SetUp() override {
        Start("Feedback");
        connection_ = GameplayEvents::RefusedEvent.Connect([this](engine::Transform* pad) {
            refused_.push_back(pad ? pad->gameObject().Name() : std::string("(none)"));
        });
    }
    std::vector<std::string> refused_;
    engine::EventConnection connection_;
};

// One row of the pad table. The player carries in two separate ways, a stack of item objects and a
// plain count of one type, and a row can fill either, both or neither.
struct RefusalCase {
    const char* name;
    std::vector<ItemType> stack;  // carried stack, bottom first
    int count;                    // carried count...
    ItemType countType;           // ...of this type
    float pad;
    bool fillStation;       // the counter or the bin is full beforehand
    const char* refusedBy;  // nullptr: taken
};

class RefusalCases : public Refusals, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalCases, APadThatTakesNothingCarriedRefusesOnEntry) {
    const RefusalCase& c = GetParam();
    // Both stations are filled whichever pad the row uses: one box fills the counter and two fill
    // the bin.
    if (c.fillStation) {
        World().Stock(World().Get<TransportableStorage>("Counter"), ItemType::Box);
        auto& bin = World().Get<GeneratorBase>("Box Bin");
        bin.AddItem();
        bin.AddItem();
    }
    // The player must be loaded before it is placed, because the pad decides at the moment of
    // entry.
    for (ItemType type : c.stack) World().Stock(World().Stack(), type);
    World().ThePlayer().InitializeStorage(3, c.count, c.countType);

    World().PlaceAt(c.pad);
    // Comparing the whole list also fails on a second refusal or one from another pad. No time is
    // run after PlaceAt, so the event has to come from the entry itself. In the other branch
    // front() is evaluated only when the check fails, and then the list is not empty.
    if (c.refusedBy)
        EXPECT_EQ(refused_, std::vector<std::string>{c.refusedBy});
    else
        EXPECT_TRUE(refused_.empty()) << refused_.front();
}

// Pad position 10 is the sell pad, 20 a pickup and 30 the bin. The sell pad goes by the top of the
// stack: a RawBox on a Box is refused, and so are two counted boxes with no stack. The bin goes by
// the count: one counted Box is taken, while a Box on the stack alone is refused. Empty hands are
// not refused at the sell pad, and the pickup refuses nothing.
INSTANTIATE_TEST_SUITE_P(
    Pads, RefusalCases,
    ::testing::Values(
        RefusalCase{"SellableStackAtTheSellPad", {ItemType::Box}, 0, ItemType::Box, 10, false, nullptr},
        RefusalCase{
            "UnsellableTopAtTheSellPad", {ItemType::Box, ItemType::RawBox}, 0, ItemType::Box, 10, false, "Sell Pad"},
        RefusalCase{"CountOnlyAtTheSellPad", {}, 2, ItemType::Box, 10, false, "Sell Pad"},
        RefusalCase{"SellableStackAtAFullCounter", {ItemType::Box}, 0, ItemType::Box, 10, true, "Sell Pad"},
        RefusalCase{"NothingCarriedAtTheSellPad", {}, 0, ItemType::Box, 10, false, nullptr},
        RefusalCase{"BoxesAtTheBoxBin", {}, 1, ItemType::Box, 30, false, nullptr},
        RefusalCase{"RawBoxesAtTheBoxBin", {}, 1, ItemType::RawBox, 30, false, "Bin Pad"},
        RefusalCase{"BoxesAtAFullBoxBin", {}, 1, ItemType::Box, 30, true, "Bin Pad"},
        RefusalCase{"StackOnlyAtTheBoxBin", {ItemType::Box}, 0, ItemType::Box, 30, false, "Bin Pad"},
        RefusalCase{"UnsellableStackAtAPickup", {ItemType::RawBox}, 1, ItemType::RawBox, 20, false, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Two seconds on the pad must add nothing, and neither must leaving it. Only the second entry
// raises the count to 2.
TEST_F(Refusals, OncePerEntryAndAgainAfterComingBack) {
    World().Stock(World().Stack(), ItemType::RawBox);
    World().PlaceAt(FeedbackWorld::kSellPad);
    World().RunFor(2.0);
    EXPECT_EQ(refused_.size(), 1u) << "standing on the pad is not a new refusal";
    World().PlaceAt(FeedbackWorld::kAway);
    World().RunFor(0.1);
    EXPECT_EQ(refused_.size(), 1u);
    World().PlaceAt(FeedbackWorld::kSellPad);
    EXPECT_EQ(refused_.size(), 2u);
}

// Once the box is taken the player stands on the pad with nothing to give, which must not turn
// into a late refusal.
TEST_F(Refusals, TheRightItemIsTakenAndNeverRefusedOnTheWay) {
    World().Stock(World().Stack(), ItemType::Box);
    World().PlaceAt(FeedbackWorld::kSellPad);
    World().RunFor(0.5);
    EXPECT_EQ(World().Stack().Count(), 0) << "the pad took the box";
    EXPECT_EQ(World().Get<TransportableStorage>("Counter").Count(), 1);
    EXPECT_TRUE(refused_.empty()) << "the stack emptied during the stay: no refusal afterwards";
}

// Both helpers look their component up on each call, so the tests read the current state.
class PadFlash : public Refusals {
protected:
    engine::Renderer& Pad() { return World().Get<engine::Renderer>("Sell Pad"); }
    RefusalFlash& Flash() { return World().Get<RefusalFlash>("Player"); }
};

TEST_F(PadFlash, ARefusalTurnsThePadRedAndShakesItsMeshThenRestoresBothExactly) {
    // Copies taken before the refusal; a reference would follow the flash and make the final
    // comparison meaningless.
    const engine::Color color = Pad().material.color;
    const engine::Vector3 center = Pad().meshCenter;
    const engine::Vector3 position = World().Object("Sell Pad").transform().position();
    World().Stock(World().Stack(), ItemType::RawBox);
    World().PlaceAt(FeedbackWorld::kSellPad);
    ASSERT_EQ(refused_.size(), 1u);

    World().RunFor(0.15);  // the colour is held at the flash colour here
    EXPECT_TRUE(Flash().IsFlashing(Pad()));
    EXPECT_GT(Pad().material.color.r, 0.9f);
    EXPECT_LT(Pad().material.color.g, 0.2f);
    // Only the mesh centre's x changes. The object keeps its position, so the shake cannot carry
    // the trigger away from the player.
    EXPECT_NE(Pad().meshCenter.x, center.x) << "the mesh shakes sideways";
    EXPECT_EQ(Pad().meshCenter.y, center.y);
    EXPECT_EQ(World().Object("Sell Pad").transform().position(), position) << "the trigger never moves";

    // With the 0.15 seconds already run, a whole duration more is certain to pass the end. The
    // comparisons are exact, so a colour or centre that is merely close fails.
    World().RunFor(Flash().Duration());
    EXPECT_FALSE(Flash().IsFlashing(Pad()));
    EXPECT_EQ(Pad().material.color, color);
    EXPECT_EQ(Pad().meshCenter, center);
}

// The second refusal arrives while the pad is still red. If the flash took that red as the colour
// to restore, the pad would stay red for good.
TEST_F(PadFlash, ARefusalDuringAFlashStartsItOverAndStillRestoresTheFirstColour) {
    const engine::Color color = Pad().material.color;
    World().Stock(World().Stack(), ItemType::RawBox);
    World().PlaceAt(FeedbackWorld::kSellPad);
    World().RunFor(0.3);
    World().PlaceAt(FeedbackWorld::kAway);
    World().PlaceAt(FeedbackWorld::kSellPad);
    ASSERT_EQ(refused_.size(), 2u);
    // Had the first flash simply gone on, it would be over by now: 0.3 seconds plus the duration
    // less 0.1 is 0.2 past its end. The next 0.2 seconds take the second flash 0.1 past its own
    // end.
    World().RunFor(Flash().Duration() - 0.1);
    EXPECT_TRUE(Flash().IsFlashing(Pad())) << "the second refusal started the flash over";
    World().RunFor(0.2);
    EXPECT_EQ(Pad().material.color, color) << "not the red the second refusal found";
}

TEST_F(PadFlash, DisablingTheFlashMidWayPutsThePadBack) {
    const engine::Color color = Pad().material.color;
    World().Stock(World().Stack(), ItemType::RawBox);
    World().PlaceAt(FeedbackWorld::kSellPad);
    World().RunFor(0.15);
    // Makes sure the flash has really changed the colour; otherwise the last check would pass
    // without any restoring.
    ASSERT_NE(Pad().material.color, color);
    Flash().SetEnabled(false);
    World().Frame();
    EXPECT_EQ(Pad().material.color, color);
}

TEST_F(PadFlash, AChildPadWithoutItsOwnRendererFlashesTheFirstOneBelowIt) {
    engine::GameObject& bin = World().Object("Box Bin");
    // Calls the flash directly, without a refusal, on the bin's own transform; the renderer it
    // must pick belongs to Bin Pad.
    Flash().Flash(bin.transform());
    EXPECT_TRUE(Flash().IsFlashing(World().Get<engine::Renderer>("Bin Pad")));
}

// The curves must return exactly 0 at both ends, or the pad would jump when a flash starts or
// stops. At 0.3 the flash is at full strength. ShakeAt takes a time and a length, so 0.5 of 0.5 is
// the end, and a length of 0 must still give a plain 0.
TEST(RefusalFlashCurves, TheFlashAndTheShakeEndWhereTheyStart) {
    EXPECT_EQ(RefusalFlash::FlashAt(0.0f), 0.0f);
    EXPECT_EQ(RefusalFlash::FlashAt(0.3f), 1.0f);
    EXPECT_EQ(RefusalFlash::FlashAt(1.0f), 0.0f);
    EXPECT_EQ(RefusalFlash::ShakeAt(0.0f, 0.5f), 0.0f);
    EXPECT_EQ(RefusalFlash::ShakeAt(0.5f, 0.5f), 0.0f);
    EXPECT_EQ(RefusalFlash::ShakeAt(0.1f, 0.0f), 0.0f) << "a flash of no length does not shake";
}

}  // namespace
}  // namespace uitest
