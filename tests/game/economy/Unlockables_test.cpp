// Unlockables: prerequisites in either order, free and unaffordable purchases, one
// subscription per prerequisite, no second charge, the locked and unlocked looks, the trigger
// volumes, and the shop's queries through the game manager.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/ui/TextLabel.h"
#include "game/economy/EconomyWorld.h"
#include "game/economy/UnlockTrigger.h"

namespace {

using Corvanith::GameName::TriggerNotifyUnlockable;
using Corvanith::GameName::UnlockTrigger;
using DataObjects::UnlockableState;
using economytest::EconomyFixture;
using gametest::SavedValue;

// Drives unlockables directly, through the game manager and through trigger volumes, and checks
// state, money and what the scene shows. The hall is the main subject: it needs gate_a and gate_b,
// stays hidden until both are unlocked, then turns locked and shows its price of 1500. A purchase
// by any route ends in the same state change and a single charge. Tests that use triggers run one
// frame first, because a trigger looks up its unlockable at start-up. The handlers are called
// directly, so no physics step is involved.
constexpr const char* kHallPriceTag = "<sprite=\"text-sprites\" index=0>1500";

class EconomyUnlockables : public EconomyFixture {
protected:
    // Reads the object's own active flag, so a hidden parent does not change the answer.
    bool Shown(const char* object) { return World().Object(object).activeSelf(); }
    const std::string& HallTag() { return World().Object("Hall Price Tag").GetComponent<engine::TextLabel>()->text; }
    // Each call creates a new visitor object with a collider, ready to be handed to a trigger's
    // handler.
    engine::Collider& ColliderTagged(const std::string& tag) {
        engine::GameObject* go = World().Scene().CreateObject("Visitor");
        go->SetTag(tag);
        return *go->AddComponent<engine::BoxCollider>();
    }
};

// The two gates in the order they are bought; the result must not depend on which comes last.
struct Order {
    const char* name;
    const char* first;
    const char* second;
};

class EconomyUnlockablesPrerequisites : public EconomyUnlockables, public ::testing::WithParamInterface<Order> {};

TEST_P(EconomyUnlockablesPrerequisites, TheDependantShowsItselfLockedOnlyOnceBothAreUnlocked) {
    auto& world = Start();
    auto& hall = world.Unlockable("hall");
    // Exactly the price of both gates, 100 + 200, so the balance of 0 at the end shows that each
    // was charged once.
    world.Game().SetMoney(300);
    EXPECT_FALSE(Shown("Hall Open"));
    EXPECT_FALSE(Shown("Hall Closed"));

    world.Unlockable(GetParam().first).Unlock();
    // One prerequisite is not enough: the hall neither shows its closed look nor counts as
    // available.
    EXPECT_EQ(hall.GetState(), UnlockableState::Hidden);
    EXPECT_FALSE(Shown("Hall Closed"));
    EXPECT_FALSE(world.Game().IsAvailable("hall"));

    world.Unlockable(GetParam().second).Unlock();
    EXPECT_EQ(hall.GetState(), UnlockableState::Locked);
    EXPECT_FALSE(Shown("Hall Open"));
    EXPECT_TRUE(Shown("Hall Closed"));
    EXPECT_EQ(HallTag(), kHallPriceTag);
    EXPECT_TRUE(world.Game().IsAvailable("hall"));
    EXPECT_EQ(world.Game().Money(), 0);
}

INSTANTIATE_TEST_SUITE_P(Economy, EconomyUnlockablesPrerequisites,
                         ::testing::Values(Order{"AThenB", "gate_a", "gate_b"}, Order{"BThenA", "gate_b", "gate_a"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EconomyUnlockables, AFreeOneIsBoughtWithNoMoney) {
    auto& world = Start();
    auto& free = world.Unlockable("free");
    std::vector<int> raised;
    auto listener = world.Game().OnMoneyChanged.Connect([&](int money) { raised.push_back(money); });
    EXPECT_TRUE(free.CanUnlock());
    free.Unlock();
    EXPECT_EQ(free.GetState(), UnlockableState::Unlocked);
    EXPECT_EQ(world.Game().Money(), 0);
    // One notification carrying the unchanged balance: a free unlock still passes through the
    // payment.
    EXPECT_EQ(raised, std::vector<int>{0}) << "a price of 0 is still paid";
}

TEST_F(EconomyUnlockables, TooLittleMoneyOrMissingPrerequisitesBuyNothing) {
    auto& world = Start();
    // One short of the price of 100.
    world.Game().SetMoney(99);
    world.Unlockable("gate_a").Unlock();
    EXPECT_EQ(world.Unlockable("gate_a").GetState(), UnlockableState::Locked);
    EXPECT_EQ(world.Game().Money(), 99);

    // More than the hall's 1500, so only the missing prerequisites can stop this purchase.
    world.Game().SetMoney(5000);
    world.Unlockable("hall").Unlock();  // the gates are still locked
    EXPECT_EQ(world.Unlockable("hall").GetState(), UnlockableState::Hidden);
    EXPECT_EQ(world.Game().Money(), 5000);
}

// Counts the listeners on one prerequisite to follow the hall's subscription. A second
// subscription would make the hall react twice to one change, and one left over after unlocking
// would let a gate still affect a hall already bought.
TEST_F(EconomyUnlockables, SettingAStateAgainSubscribesToThePrerequisitesOnlyOnce) {
    auto& world = Start();
    auto& hall = world.Unlockable("hall");
    auto& gate = world.Unlockable("gate_a");
    const std::size_t subscribed = gate.OnStateChanged.ListenerCount();  // hall and the registry

    // The hall is already subscribed while hidden, so neither repeating locked nor going back to
    // hidden may add a listener.
    for (int i = 0; i < 3; ++i) hall.SetUnlockState(UnlockableState::Locked);
    hall.SetUnlockState(UnlockableState::Hidden);
    EXPECT_EQ(gate.OnStateChanged.ListenerCount(), subscribed);

    hall.SetUnlockState(UnlockableState::Unlocked);
    // Once unlocked, the hall has nothing left to wait for and drops its subscription; the
    // registry's remains.
    EXPECT_EQ(gate.OnStateChanged.ListenerCount(), subscribed - 1);
    hall.SetUnlockState(UnlockableState::Locked);
    // Leaving the unlocked state subscribes again, and the second call must not add another.
    hall.SetUnlockState(UnlockableState::Locked);
    EXPECT_EQ(gate.OnStateChanged.ListenerCount(), subscribed);
}

struct Purchase {
    const char* name;
    void (*buy)(economytest::EconomyWorld& world);
};

class EconomyUnlockablesNoSecondCharge : public EconomyUnlockables, public ::testing::WithParamInterface<Purchase> {};

// The first purchase leaves 450 - 200 = 250, enough to pay for gate_b again. A second charge would
// therefore go through and show as 50 and two payments.
TEST_P(EconomyUnlockablesNoSecondCharge, BuyingAnUnlockedOneAgainChargesNothing) {
    auto& world = Start();
    world.Frame();  // the trigger finds its unlockable at start-up
    world.Game().SetMoney(450);
    int payments = 0;
    // Connected after SetMoney, so that setting the balance is not counted as a payment.
    auto listener = world.Game().OnMoneyChanged.Connect([&](int) { ++payments; });

    GetParam().buy(world);
    GetParam().buy(world);

    EXPECT_EQ(world.Unlockable("gate_b").GetState(), UnlockableState::Unlocked);
    EXPECT_EQ(world.Game().Money(), 250);
    EXPECT_EQ(payments, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Economy, EconomyUnlockablesNoSecondCharge,
    ::testing::Values(Purchase{"Unlock", [](economytest::EconomyWorld& w) { w.Unlockable("gate_b").Unlock(); }},
                      Purchase{"ShopCheckUnlock", [](economytest::EconomyWorld& w) { w.Game().CheckUnlock("gate_b"); }},
                      Purchase{"WalkingIntoTheTrigger",
                               [](economytest::EconomyWorld& w) {
                                   // The walker carries no player tag, and each purchase brings a
                                   // new one. This plain trigger does not ask who enters.
                                   auto* visitor =
                                       w.Scene().CreateObject("Walker")->AddComponent<engine::BoxCollider>();
                                   w.Object("Gate B Trigger").GetComponent<UnlockTrigger>()->OnTriggerEnter(*visitor);
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

// One transition of the hall, with the looks expected afterwards. An empty "before" means the
// state is set straight on the freshly started hall.
struct Look {
    const char* name;
    std::optional<UnlockableState> before;
    UnlockableState state;
    bool openShown;
    bool closedShown;
};

class EconomyUnlockablesLook : public EconomyUnlockables, public ::testing::WithParamInterface<Look> {};

TEST_P(EconomyUnlockablesLook, ShowsTheUnlockedObjectOnlyWhileUnlockedAndTheLockedOneOnlyWhileLocked) {
    const Look& c = GetParam();
    auto& hall = Start().Unlockable("hall");
    if (c.before) hall.SetUnlockState(*c.before);
    hall.SetUnlockState(c.state);
    EXPECT_EQ(Shown("Hall Open"), c.openShown);
    EXPECT_EQ(Shown("Hall Closed"), c.closedShown);
    // The price tag is checked only for the locked state, the one in which it is on show.
    if (c.state == UnlockableState::Locked) {
        EXPECT_EQ(HallTag(), kHallPriceTag);
    }
}

// The last two rows set a look first and then the default state, which must change neither object:
// after locked the closed one stays, after unlocked the open one.
INSTANTIATE_TEST_SUITE_P(
    Economy, EconomyUnlockablesLook,
    ::testing::Values(
        Look{"Unlocked", std::nullopt, UnlockableState::Unlocked, true, false},
        Look{"Locked", std::nullopt, UnlockableState::Locked, false, true},
        Look{"HiddenAfterLocked", UnlockableState::Locked, UnlockableState::Hidden, false, false},
        Look{"DefaultKeepsTheLockedLook", UnlockableState::Locked, UnlockableState::Default, false, true},
        Look{"DefaultKeepsTheUnlockedLook", UnlockableState::Unlocked, UnlockableState::Default, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Optional parts may be absent: with no locked object and no price tag, buying the shed for 50
// must still work and switch on its open object.
TEST_F(EconomyUnlockables, AnUnlockableWithoutLockedLookOrPriceTagOnlySwitchesItsUnlockedObject) {
    auto& world = Start();
    EXPECT_FALSE(Shown("Shed Open"));
    world.Game().SetMoney(50);
    world.Unlockable("shed").Unlock();
    EXPECT_TRUE(Shown("Shed Open"));
}

// A tag on the entering collider and whether it may buy. The match is exact, so "player" in lower
// case is refused.
struct Visitor {
    const char* name;
    const char* tag;
    bool buys;
};

class EconomyUnlockablesTrigger : public EconomyUnlockables, public ::testing::WithParamInterface<Visitor> {};

TEST_P(EconomyUnlockablesTrigger, OnlyThePlayerBuysThroughTheNotifyingVolume) {
    const Visitor& c = GetParam();
    auto& world = Start();
    // Lets the trigger volumes run their start-up, in which the link to the unlockable is made.
    world.Frame();
    world.Game().SetMoney(1000);
    auto* door = world.Object("Gate B Door").GetComponent<TriggerNotifyUnlockable>();

    door->OnTriggerEnter(ColliderTagged(c.tag));

    EXPECT_EQ(world.Unlockable("gate_b").GetState(), c.buys ? UnlockableState::Unlocked : UnlockableState::Locked);
    EXPECT_EQ(world.Game().Money(), c.buys ? 800 : 1000);
    // The door holds no trigger until the player enters; a refused visitor must leave this
    // reference null as well as the money alone.
    EXPECT_EQ(door->unlockable.Get(), c.buys ? world.Object("Gate B Trigger").GetComponent<UnlockTrigger>() : nullptr);
}

INSTANTIATE_TEST_SUITE_P(Economy, EconomyUnlockablesTrigger,
                         ::testing::Values(Visitor{"Player", "Player", true}, Visitor{"Untagged", "Untagged", false},
                                           Visitor{"LowerCasePlayer", "player", false},
                                           Visitor{"Helper", "Helper", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Unlike the notifying door, this trigger checks no tag: an untagged collider is enough to spend
// the 200.
TEST_F(EconomyUnlockables, ThePlainTriggerFindsItsUnlockableInItsParentsAndBuysForAnyone) {
    auto& world = Start();
    world.Frame();
    auto* trigger = world.Object("Gate B Trigger").GetComponent<UnlockTrigger>();
    EXPECT_EQ(trigger->_unlockable.Get(), &world.Unlockable("gate_b"));
    world.Game().SetMoney(200);
    trigger->OnTriggerEnter(ColliderTagged("Untagged"));
    EXPECT_EQ(world.Unlockable("gate_b").GetState(), UnlockableState::Unlocked);
}

// The expected answers for one id. Available does not mean affordable or still for sale: it
// follows the prerequisites, so an unlocked gate_a stays available.
struct Query {
    const char* id;
    int cost;
    bool unlocked;
    bool available;
};

TEST_F(EconomyUnlockables, TheGameManagerAnswersTheShopsQueriesById) {
    auto& world = Start();
    world.Game().SetMoney(1000);
    world.Game().CheckUnlock("gate_a");
    // An id that no unlockable has must be ignored without a charge, which the balance of 900
    // below confirms.
    world.Game().CheckUnlock("nope");
    // The hall is not available because gate_b is still locked, yet its cost can be asked. The
    // unknown id answers -1, which sets it apart from the free one at 0.
    const Query queries[] = {{"gate_a", 100, true, true}, {"gate_b", 200, false, true}, {"hall", 1500, false, false},
                             {"free", 0, false, true},    {"shed", 50, false, true},    {"nope", -1, false, false}};
    for (const Query& q : queries) {
        SCOPED_TRACE(q.id);
        EXPECT_EQ(world.Game().GetUnlockCost(q.id), q.cost);
        EXPECT_EQ(world.Game().IsUnlocked(q.id), q.unlocked);
        EXPECT_EQ(world.Game().IsAvailable(q.id), q.available);
    }
    EXPECT_EQ(world.Game().Money(), 900);
    // The second gate completes the hall's prerequisites. It becomes available and its new locked
    // state, stored as 1, is saved at once.
    world.Game().CheckUnlock("gate_b");
    EXPECT_TRUE(world.Game().IsAvailable("hall"));
    EXPECT_EQ(SavedValue(folder_, "UnlockableStates").value().at("hall"), 1);
}

}  // namespace
