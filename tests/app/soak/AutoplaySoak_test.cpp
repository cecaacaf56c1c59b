// A long autoplay run of the shipped level from a fresh save, checked after every physics step:
// every item is held by exactly one storage, flight or belt; every sale's money is on a pile or
// on the balance whenever no bills are in the air, and the balance is what was credited less what
// was spent; the number of scene objects stays bounded. STACKWORKS_SOAK_MINUTES sets the game
// time (default 6); the run prints its figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "app/GameSession.h"
#include "app/HeadlessRunner.h"
#include "app/support/RunGame.h"
#include "app/support/ShippedScripts.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/economy/GameManager.h"
#include "game/economy/GameplayEvents.h"
#include "game/economy/LevelManager.h"
#include "game/economy/StatManager.h"
#include "game/economy/UnlockableBase.h"
#include "game/logistics/MoneyPile.h"
#include "game/logistics/support/ItemCensus.h"
#include "game/tutorial/FTUEController.h"

namespace {

using namespace Corvanith::GameName;

double SoakMinutes() {
    const char* value = std::getenv("STACKWORKS_SOAK_MINUTES");
    return value ? std::max(1.0, std::atof(value)) : 6.0;
}

std::size_t CountObjects(const engine::Transform& t) {
    std::size_t n = 1;
    for (std::size_t i = 0; i < t.childCount(); ++i) n += CountObjects(t.GetChild(i));
    return n;
}

// The money of the level as the soak follows it: sales as they are paid, and after each
// physics step the piles, the balance and what the areas and tiers bought so far cost.
struct MoneyBooks {
    long long sold = 0;  // paid by sales and deliveries
    long long itemsSold = 0;
    long long onPiles = 0;  // lying on the piles now
    long long spent = 0;    // the prices of what was bought since the start
    int startBalance = 0;
    int balance = 0;
    // Money that no sale paid: the tutorial's cash. Fixed once the tutorial is over.
    std::optional<long long> unsold;
};

class Soak {
public:
    // `earlyAt`: the game time at which the object count is noted to compare the end with.
    Soak(app::GameSession& session, double earlyAt) : session_(session), earlyAt_(earlyAt) {
        sold_ = GameplayEvents::ItemSoldEvent.Connect([this](int value) {
            books_.sold += value;
            ++books_.itemsSold;
        });
        session.engine().AddSystem(engine::FramePhase::Physics, [this] { Check(); });
    }

    const MoneyBooks& books() const { return books_; }
    std::size_t objects() const { return objects_; }
    std::size_t peakObjects() const { return peakObjects_; }
    std::size_t earlyObjects() const { return earlyObjects_; }
    long long itemsSeen() const { return itemsSeen_; }
    long long steps() const { return steps_; }
    const std::string& firstProblem() const { return firstProblem_; }

    // Checks the level as it stands (after every physics step, and once at the end, since sales
    // land in the frame's update, after its physics).
    void Check() {
        engine::Scene* scene = session_.engine().scenes().GetActiveScene();
        if (!scene || scene->name() != "Main") return;
        if (!game_) Follow(*scene);
        ++steps_;
        const logisticstest::CensusReport census = logisticstest::TakeCensus(session_.engine());
        itemsSeen_ = std::max<long long>(itemsSeen_, census.Total());
        if (!census.Ok()) Problem("items: " + census.Describe());
        Money(*scene);
        objects_ = 0;
        for (engine::GameObject* root : scene->GetRootGameObjects()) objects_ += CountObjects(root->transform());
        peakObjects_ = std::max(peakObjects_, objects_);
        if (earlyObjects_ == 0 && session_.engine().time().exactTime >= earlyAt_) earlyObjects_ = objects_;
    }

private:
    void Follow(engine::Scene& scene) {
        for (engine::GameObject* root : scene.GetRootGameObjects()) {
            if (!game_) game_ = root->GetComponentInChildren<GameManager>(true);
            if (!tutorial_) tutorial_ = root->GetComponentInChildren<FTUEController>(true);
            if (!level_) level_ = root->GetComponentInChildren<LevelManager>(true);
            if (!stats_) stats_ = root->GetComponentInChildren<StatManager>(true);
        }
        if (!game_ || !level_ || !stats_) return;
        books_.startBalance = game_->Money();
        for (const auto& [id, unlockable] : level_->unlockables)
            if (unlockable && unlockable->GetState() == DataObjects::UnlockableState::Unlocked)
                unlockedAtStart_.insert(id);
        startTiers_ = stats_->StatTiers();
    }

    // What the areas unlocked and the tiers bought since the start cost.
    long long Spent() const {
        long long spent = 0;
        for (const auto& [id, unlockable] : level_->unlockables)
            if (unlockable && unlockable->GetState() == DataObjects::UnlockableState::Unlocked &&
                !unlockedAtStart_.count(id))
                spent += unlockable->unlockRequirements.money;
        for (const auto& [id, tier] : stats_->StatTiers()) {
            const DataObjects::Stat* stat = stats_->GetStat(id);
            const auto from = startTiers_.count(id) ? startTiers_.at(id) : 0;
            for (int t = from; stat && t < tier && t < static_cast<int>(stat->UpgradeTiers.size()); ++t)
                spent += stat->UpgradeTiers[static_cast<std::size_t>(t)].cost;
        }
        return spent;
    }

    // At rest (no pile's bills in the air), every sale's money is on a pile or on the balance,
    // less what was bought.
    void Money(engine::Scene& scene) {
        if (!game_ || !level_ || !stats_) return;
        long long piles = 0;
        bool collecting = false;
        for (engine::GameObject* root : scene.GetRootGameObjects())
            for (const MoneyPile* pile : root->GetComponentsInChildren<MoneyPile>(true)) {
                piles += pile->MoneyCount();
                collecting = collecting || pile->IsCollecting();
            }
        books_.onPiles = piles;
        books_.balance = game_->Money();
        books_.spent = Spent();
        if (collecting) return;
        const long long unsold = books_.balance - books_.startBalance + books_.spent + piles - books_.sold;
        if (unsold < 0) Problem("money: " + std::to_string(-unsold) + " sold but neither on a pile nor credited");
        if (!tutorial_ || !tutorial_->TutorialCompleted()) return;
        if (!books_.unsold) books_.unsold = unsold;
        if (unsold != *books_.unsold)
            Problem("money: " + std::to_string(unsold - *books_.unsold) + " appeared or vanished after the tutorial");
    }

    void Problem(const std::string& what) {
        if (firstProblem_.empty())
            firstProblem_ = "at " + std::to_string(session_.engine().time().exactTime) + " s: " + what;
    }

    app::GameSession& session_;
    engine::EventConnection sold_;
    MoneyBooks books_;
    const GameManager* game_ = nullptr;
    const FTUEController* tutorial_ = nullptr;
    const LevelManager* level_ = nullptr;
    const StatManager* stats_ = nullptr;
    std::set<std::string> unlockedAtStart_;
    std::map<std::string, int> startTiers_;
    double earlyAt_;
    std::size_t objects_ = 0, peakObjects_ = 0, earlyObjects_ = 0;
    long long itemsSeen_ = 0, steps_ = 0;
    std::string firstProblem_;
};

TEST(AppSoak, TheAutoplayLosesNoItemAndNoMoneyAndKeepsItsObjectsBounded) {
    app::Options options;
    options.headless = true;
    options.autoplay = true;
    options.dataDir = testsupport::FreshFolder("soak");
    options.assetsDir = testsupport::ShippedAssets();
    const double minutes = SoakMinutes();
    options.minutes = minutes;
    app::GameSession session(options);
    ASSERT_EQ(session.Start(), "");
    Soak soak(session, minutes * 60.0 / 4.0);
    std::ostringstream lines;
    ASSERT_EQ(app::HeadlessRunner(session, lines).Run({}, false), 0);
    soak.Check();

    const MoneyBooks& b = soak.books();
    std::cout << "soak: " << minutes << " game minutes, " << soak.steps() << " physics steps, most items at once "
              << soak.itemsSeen() << ", objects " << soak.earlyObjects() << " after a quarter, " << soak.objects()
              << " at the end (" << soak.peakObjects() << " at most); " << b.itemsSold << " items sold for " << b.sold
              << ", spent " << b.spent << ", on the piles " << b.onPiles << ", balance " << b.balance << "\n";
    EXPECT_EQ(soak.firstProblem(), "");
    EXPECT_GT(b.sold, 0);
    // The tutorial's cash is the only money no sale paid: a little, and the same to the end.
    ASSERT_TRUE(b.unsold.has_value()) << "the tutorial never ended";
    EXPECT_GE(*b.unsold, 0);
    EXPECT_LE(*b.unsold, 100) << "money from nowhere";
    EXPECT_EQ(b.balance - b.startBalance + b.spent + b.onPiles, b.sold + *b.unsold)
        << "the balance is what was sold less what was bought";
    // Sold goods are retired: the floor holds no more objects at the end than soon after the start.
    ASSERT_GT(soak.earlyObjects(), 0u);
    EXPECT_LE(soak.objects(), soak.earlyObjects() + soak.earlyObjects() / 4) << "objects grow with play";
}

}  // namespace
