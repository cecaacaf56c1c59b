#pragma once
// A player that plays the level by itself, through the same input as a person: it steers the
// on-screen stick (the gesture layer's pointer direction) and clicks the shop's buttons where
// they are drawn. While the tutorial shows its arrow it goes where the arrow points; then it
// carries boxes from where they wait to where they pay best, sells, collects the cash, and buys
// the area or upgrade with the best payback (PurchasePlanner). It reads the floor as a person
// reads the screen (FloorSurvey) and walks around what is solid (NavGrid).
//
// It keeps no clock of its own: everything runs on game time, so a run with the same seed and
// frame time plays the same game.

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/FloorSurvey.h"
#include "engine/math/Vector2.h"
#include "game/data/UnlockableState.h"

namespace engine {
class Engine;
class GameObject;
class Scene;
}  // namespace engine
namespace Corvanith::GameName {
class FTUEController;
class GameManager;
class ItemDatabase;
class LevelManager;
class Player;
class UIManager;
}  // namespace Corvanith::GameName

namespace app {

class Autoplay {
public:
    struct Hooks {
        // A pointer goes down (true) or up at a point in window coordinates.
        std::function<void(bool down, engine::Vector2 at)> pointer;
        // The screen's size in window coordinates.
        std::function<engine::Vector2()> screenSize;
        // One line about what happened (a purchase, the end of the tutorial).
        std::function<void(const std::string&)> say;
        // An area was unlocked (its id), or "" once the whole level is.
        std::function<void(const std::string&)> grew;
    };

    explicit Autoplay(Hooks hooks) : hooks_(std::move(hooks)) {}

    // Steers, or clicks, for the coming frame.
    void BeforeFrame(engine::Engine& engine);
    // Whether every area of the level has been bought and the tutorial is over.
    bool LevelComplete() const { return completeAt_ >= 0.0; }
    // Game time when the tutorial ended / the level was complete; -1 before.
    double TutorialDoneAt() const { return tutorialDoneAt_; }
    double CompleteAt() const { return completeAt_; }

private:
    struct Errand {
        std::string what;
        engine::Vector2 target;
        // True once the errand has done its work (checked on the way and while standing there).
        std::function<bool()> done;
        // The longest stay at the target, game seconds.
        double dwell = 3.0;
        // The shop entry to buy once the shop is open ("" for none).
        std::string buyStat;
        bool tutorial = false;
        // The station it goes to, given up on for a while when the errand fails there.
        std::string station;
    };

    void Plan(engine::Scene& scene, double now);
    bool PlanDelivery(const FloorSurvey& survey);
    bool PlanTutorial(const FloorSurvey& survey);
    bool PlanPurchase(engine::Scene& scene, const FloorSurvey& survey);
    bool PlanCollection(const FloorSurvey& survey, bool any);
    bool PlanCarry(const FloorSurvey& survey);
    void Start(Errand errand, const FloorSurvey& survey, double now);
    void Walk(engine::Vector2 at, double now);
    void Finish();
    // Ends the errand and leaves its station alone for a while.
    void GiveUp(double now);
    // Works the open shop: buys the errand's entry, then closes it. False when it is not open.
    bool Shop(engine::Engine& engine);
    bool BuyStat(engine::Engine& engine, engine::Scene& scene, const std::string& id);
    void ChooseNextStat(engine::Scene& scene);
    bool Click(engine::Engine& engine, const engine::GameObject& button);
    void TrackIncome(int money, double now);
    float IncomePerMinute() const;
    void Milestones(double now);
    void Say(double now, const std::string& line) const;
    // Whether the station was given up on recently (unreachable, or refusing).
    bool Avoided(const std::string& name, double now) const;
    void Avoid(const std::string& name, double now);

    Hooks hooks_;
    // The scene played and its services, found once.
    engine::Scene* scene_ = nullptr;
    Corvanith::GameName::Player* player_ = nullptr;
    Corvanith::GameName::GameManager* game_ = nullptr;
    Corvanith::GameName::UIManager* ui_ = nullptr;
    Corvanith::GameName::LevelManager* level_ = nullptr;
    Corvanith::GameName::FTUEController* tutorial_ = nullptr;
    bool busy_ = false;
    Errand errand_;
    NavGrid map_{{0, 0}, {1, 1}, 1.0f};
    std::vector<engine::Vector2> path_;
    std::size_t waypoint_ = 0;
    bool arrived_ = false;
    double dwellUntil_ = 0.0;
    double checkAt_ = 0.0;
    engine::Vector2 checkFrom_;
    int stuck_ = 0;
    bool shopClicked_ = false;
    // After a tutorial stop that did not move the arrow, one errand of work comes first.
    bool tutorialWaits_ = false;
    // The area the tutorial asks for, while the balance cannot pay it.
    std::string savingFor_;
    // The price of the best buy, and the shop entry to click once the shop is open.
    int nextPrice_ = 0;
    std::string pendingStat_;
    const Corvanith::GameName::ItemDatabase* items_ = nullptr;
    struct AvoidEntry {
        std::string name;
        double until;
    };
    std::vector<AvoidEntry> avoid_;
    struct Rise {
        double time;
        int money;
    };
    // The balance last seen, and its rises over the last few minutes.
    std::optional<int> lastMoney_;
    std::deque<Rise> earned_;
    std::map<std::string, DataObjects::UnlockableState> unlockStates_;
    double tutorialDoneAt_ = -1.0;
    double completeAt_ = -1.0;
    double now_ = 0.0;
};

}  // namespace app
