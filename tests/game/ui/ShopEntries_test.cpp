// Shop entries: the price label and the buy button in every state, both tabs refreshed after a
// purchase, and the tabs and panel opened and closed by the shop manager.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/economy/GameManager.h"
#include "game/economy/GameplayEvents.h"
#include "game/economy/StatManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UpgradeItemsManager.h"
#include "tests/game/ui/ShopWorld.h"

namespace uitest {
namespace {

using namespace Corvanith::GameName;

// Opens the shop with a chosen balance, presses entries' buttons and checks prices, button states,
// visibility, money and stat tiers. Opening goes through the upgrade event, as the zone would do
// it, and refreshes the entries against the balance at that moment. After that they keep their
// state until a purchase, a reopening or a direct UpdateTabs call. An entry's button is heard only
// once the entry has been shown, so the buyable panel must be opened and given a frame before its
// buttons are pressed.
class ShopEntries : public ShopFixture {
protected:
    // Opens the shop through the upgrade zone's event, with `money` to spend.
    void OpenWith(int money) {
        Start("Shop");
        // The balance is set before the event, because the entries are drawn from it as the shop
        // opens.
        World().Get<GameManager>("Managers").SetMoney(money);
        GameplayEvents::SendUpgradeEvent();
        World().Frame();
    }
    std::string PriceOf(std::string_view entry) {
        return Child(entry, "Price").GetComponent<engine::TextLabel>()->text;
    }
    bool Pressable(std::string_view entry) { return Child(entry, "Buy").GetComponent<engine::Button>()->interactable; }
    // Reads the entry's own flag, so an entry on the tab that is not open can still count as
    // shown.
    bool Shown(std::string_view entry) { return World().Object(entry).activeSelf(); }
    // Raises the click event directly, whatever `interactable` says. The refused upgrade test uses
    // this to press a button that is drawn as unpressable.
    void Press(std::string_view entry) { Child(entry, "Buy").GetComponent<engine::Button>()->onClick.Raise(); }
    // Entries share child names such as "Price" and "Buy", so the search starts from the entry
    // itself. The child must exist, as the result is used at once.
    engine::GameObject& Child(std::string_view entry, const char* name) {
        return World().Object(entry).transform().Find(name)->gameObject();
    }
};

struct EntryCase {
    const char* name;
    int money;
    const char* entry;
    const char* price;
    bool pressable;
};

class ShopEntryStates : public ShopEntries, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(ShopEntryStates, PriceLabelAndButtonFollowTheMoneyAndTheTier) {
    const EntryCase& c = GetParam();
    OpenWith(c.money);
    // Refreshes both tabs directly, so the buyable rows can be checked without opening their
    // panel.
    World().Get<UpgradeItemsManager>("Shop").UpdateTabs();
    EXPECT_TRUE(Shown(c.entry));
    EXPECT_EQ(PriceOf(c.entry), c.price);
    EXPECT_EQ(Pressable(c.entry), c.pressable);
}

// The rows sit on the limit: 49 is too little for a price of 50, while 50 for 50 and 75 for 75 are
// enough.
INSTANTIATE_TEST_SUITE_P(Cases, ShopEntryStates,
                         ::testing::Values(EntryCase{"UpgradeAffordable", 60, "Upgrade 1", "50", true},
                                           EntryCase{"UpgradeTooDear", 49, "Upgrade 1", "50", false},
                                           EntryCase{"UpgradeExactlyAffordable", 75, "Upgrade 2", "75", true},
                                           EntryCase{"BuyableAffordable", 50, "Buyable 1", "50", true},
                                           EntryCase{"BuyableTooDear", 10, "Buyable 1", "50", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopEntries, AStatAtItsTopTierReadsMaxAndCannotBePressedEvenWhenRich) {
    // Plenty of money is left after the purchase, so only the reached tier can explain the
    // disabled button.
    OpenWith(10000);
    Press("Upgrade 3");  // the one-tier stat
    EXPECT_EQ(World().Get<StatManager>("Managers").StatTiers().at("solo"), 1);
    EXPECT_EQ(PriceOf("Upgrade 3"), "MAX");
    EXPECT_FALSE(Pressable("Upgrade 3"));
}

TEST_F(ShopEntries, AnUnlockedBuyableReadsAddedAndAHiddenOrUnknownOneIsNotShown) {
    OpenWith(1000);
    World().Get<UIManager>("UI").OpenBuyablePanel();
    World().Frame();  // the entries start listening to their buttons once shown
    EXPECT_FALSE(Shown("Buyable 2")) << "the hall is hidden until the shed is bought";
    EXPECT_FALSE(Shown("Buyable 3")) << "no unlockable has that id";
    Press("Buyable 1");
    // 1000 - 50 = 950, which also covers the 500 asked for the second buyable below.
    EXPECT_EQ(World().Get<GameManager>("Managers").Money(), 950);
    EXPECT_EQ(PriceOf("Buyable 1"), "ADDED");
    EXPECT_FALSE(Pressable("Buyable 1"));
    EXPECT_TRUE(Shown("Buyable 2")) << "the purchase refreshed the tab: the hall is now for sale";
    EXPECT_EQ(PriceOf("Buyable 2"), "500");
    EXPECT_TRUE(Pressable("Buyable 2"));
}

TEST_F(ShopEntries, APurchaseRefreshesBothTabs) {
    OpenWith(100);
    Press("Upgrade 1");  // 50 of 100
    EXPECT_EQ(World().Get<GameManager>("Managers").Money(), 50);
    EXPECT_EQ(PriceOf("Upgrade 1"), "120") << "the next tier's cost";
    EXPECT_FALSE(Pressable("Upgrade 1"));
    EXPECT_FALSE(Pressable("Upgrade 2")) << "75 is now too dear";
    EXPECT_TRUE(Pressable("Buyable 1")) << "the buyable tab saw the new balance: 50 exactly";
    World().Get<UIManager>("UI").OpenBuyablePanel();
    // Gives the newly shown entries a frame to start listening; without it the press below would
    // go unheard.
    World().Frame();
    Press("Buyable 1");
    // The second purchase takes the remaining 50, so no upgrade with a price can be pressable
    // afterwards.
    EXPECT_EQ(World().Get<GameManager>("Managers").Money(), 0);
    EXPECT_FALSE(Pressable("Upgrade 3")) << "the upgrade tab saw the buyable's price paid";
}

TEST_F(ShopEntries, ARefusedUpgradeChangesNothingAndRefreshesNothing) {
    OpenWith(10);
    // The tabs do not follow the balance while open: only a purchase refreshes them.
    World().Get<GameManager>("Managers").SetMoney(60);
    Press("Upgrade 2");  // 75: refused
    // Checks for a missing record instead of reading a tier, since a stat that was never bought
    // has no entry in the map.
    EXPECT_EQ(World().Get<StatManager>("Managers").StatTiers().count("player_loading_speed"), 0u);
    EXPECT_EQ(World().Get<GameManager>("Managers").Money(), 60);
    EXPECT_FALSE(Pressable("Upgrade 1")) << "a refresh would have made the 50 upgrade pressable";
}

TEST_F(ShopEntries, ReopeningTheShopRefreshesTheEntriesToTheNewBalance) {
    OpenWith(10);
    ASSERT_FALSE(Pressable("Upgrade 1"));
    World().Get<UIManager>("UI").CloseShop();
    World().Get<GameManager>("Managers").SetMoney(100);
    // No frame follows, so the refresh must happen within the event call that enables the shop
    // again.
    GameplayEvents::SendUpgradeEvent();
    EXPECT_TRUE(Pressable("Upgrade 1")) << "the items manager refreshes whenever it is enabled";
}

// The balance does not matter here: the test looks at which entries get a record and at the text
// and icon taken from it.
TEST_F(ShopEntries, ExtraEntriesAreHiddenAndEntriesShowTheirRecords) {
    OpenWith(0);
    EXPECT_FALSE(Shown("Upgrade 4")) << "three records, four entries";
    EXPECT_EQ(Child("Upgrade 2", "Info").GetComponent<engine::TextLabel>()->text, "Load faster");
    EXPECT_EQ(Child("Upgrade 2", "Icon").GetComponent<engine::Image>()->sprite, (engine::SpriteRef{"stat-icons", 1}));
}

TEST_F(ShopEntries, TheShopOpensOnTheUpgradeEventKeepsItsTabAndClosesFromEitherButton) {
    Start("Shop");
    int opened = 0, closed = 0;
    // The counters are declared before the connections that write to them, so they outlive both.
    engine::EventConnection o = GameplayEvents::ShopOpenEvent.Connect([&] { ++opened; });
    engine::EventConnection c = GameplayEvents::CloseShopEvent.Connect([&] { ++closed; });
    GameplayEvents::SendUpgradeEvent();
    World().Frame();
    EXPECT_TRUE(World().Object("Shop").activeSelf());
    World().Object("Buyable Tab").GetComponent<engine::Button>()->onClick.Raise();
    EXPECT_TRUE(World().Object("Buyables").activeSelf());
    EXPECT_FALSE(World().Object("Upgrades").activeSelf());
    // The shop is already open, yet the open event is raised again, which is why the count reaches
    // 2.
    GameplayEvents::SendUpgradeEvent();  // walking in again while open
    EXPECT_EQ(opened, 2);
    World().Object("Close Buyables").GetComponent<engine::Button>()->onClick.Raise();
    // Closing hides the shop's object and raises the close event once, both within the click.
    EXPECT_FALSE(World().Object("Shop").activeSelf());
    EXPECT_EQ(closed, 1);
    GameplayEvents::SendUpgradeEvent();
    EXPECT_TRUE(World().Object("Buyables").activeSelf()) << "reopening keeps the tab last shown";
}

}  // namespace
}  // namespace uitest
