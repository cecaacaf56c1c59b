#include "app/autoplay/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <fmt/format.h>

#include "app/ClickTarget.h"
#include "app/autoplay/PurchasePlanner.h"
#include "app/autoplay/SceneQuery.h"
#include "engine/input/MoveInput.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/actors/Player.h"
#include "game/composition/FactoryInstaller.h"
#include "game/economy/GameManager.h"
#include "game/economy/LevelManager.h"
#include "game/economy/StatManager.h"
#include "game/economy/UnlockableBase.h"
#include "game/logistics/ConveyorSystem.h"
#include "game/logistics/MoneyPile.h"
#include "game/logistics/TransferTrigger.h"
#include "game/tutorial/FTUEController.h"
#include "game/ui/UIItem.h"
#include "game/ui/UIManager.h"
#include "game/ui/UpgradeItemsManager.h"
#include "game/zones/ConveyorDropZone.h"
#include "game/zones/IItemExtractor.h"
#include "game/zones/IItemReceiver.h"
#include "game/zones/IItemStorage.h"
#include "game/zones/ZoneBase.h"

namespace app {
namespace {
using namespace Corvanith::GameName;
using Kind = Station::Kind;

// The character's top speed, world units per second, for judging trips.
constexpr float kWalkSpeed = 5.0f;
// Seconds per item loaded or dropped, for judging trips: a pallet's point is quick, a zone's
// action timer slower.
constexpr float kStackItemTime = 0.12f;
constexpr float kCountItemTime = 0.5f;
// Close enough to a waypoint to head for the next one, and to the goal to stop.
constexpr float kPassDistance = 0.3f;
constexpr float kStopDistance = 0.15f;
// The walk is checked for progress this often; this many checks without progress give up.
constexpr double kProgressEvery = 1.0;
constexpr float kProgressDistance = 0.1f;
constexpr int kStuckLimit = 3;
// Room kept around the pads of areas not to be bought: the character's body and a little.
constexpr float kPadClearance = 0.5f;
// A station given up on is left alone this long.
constexpr double kAvoidFor = 10.0;
// Cash lying about is fetched once there is this much (or when it pays for the next purchase).
constexpr int kCollectAt = 60;
// The arrow has moved on when it is this far from where it was.
constexpr float kArrowMoved = 0.5f;
// The income is judged over this much of the latest game time.
constexpr double kIncomeWindow = 120.0;
// Income assumed before anything was earned, money per minute.
constexpr float kFloorIncome = 30.0f;

template <class T>
T* First(engine::Scene& scene) {
    return FirstInScene<T>(scene, true);
}

float Distance(engine::Vector2 a, engine::Vector2 b) { return (a - b).magnitude(); }

std::string Clock(double seconds) {
    const int whole = static_cast<int>(seconds);
    return fmt::format("{}:{:05.2f}", whole / 60, seconds - (whole / 60) * 60);
}

// What a zone pays in the end for one item of `type` dropped in it, or 0 when it refuses it.
int SinkYield(const Station& sink, DataObjects::ItemType type, const ItemDatabase* items) {
    auto* receiver = dynamic_cast<IItemReceiver*>(sink.zone);
    if (!receiver || !items) return 0;
    if (auto* drop = dynamic_cast<ConveyorDropZone*>(sink.zone)) {
        auto* belt = dynamic_cast<ConveyorSystem*>(drop->ItemMover());
        if (!belt || belt->IsStuck() || belt->InputItemType() != type) return 0;
        return std::max(items->GetItem(belt->OutputItemType()).Value, items->GetItem(type).Value);
    }
    return receiver->CanReceiveItem(type) ? items->GetItem(type).Value : 0;
}

const ItemDatabase* Items(engine::Scene& scene) {
    const FactoryInstaller* installer = First<FactoryInstaller>(scene);
    return installer ? installer->itemDatabase.get() : nullptr;
}

}  // namespace

void Autoplay::BeforeFrame(engine::Engine& engine) {
    engine::Scene* scene = engine.scenes().GetActiveScene();
    now_ = engine.time().exactTime;
    if (scene != scene_) {  // the services of a scene live as long as it does
        scene_ = scene;
        player_ = scene ? First<Player>(*scene) : nullptr;
        game_ = scene ? First<GameManager>(*scene) : nullptr;
        ui_ = scene ? First<UIManager>(*scene) : nullptr;
        level_ = scene ? First<LevelManager>(*scene) : nullptr;
        tutorial_ = scene ? First<FTUEController>(*scene) : nullptr;
        items_ = scene ? Items(*scene) : nullptr;
    }
    Player* player = player_;
    GameManager* game = game_;
    if (!player || !game) return;  // still on the splash
    TrackIncome(game->Money(), now_);
    Milestones(now_);
    if (Shop(engine)) return;
    if (!busy_) Plan(*scene, now_);
    if (!busy_) return;
    const engine::Vector3 p = player->transform().position();
    Walk({p.x, p.z}, now_);
}

void Autoplay::Plan(engine::Scene& scene, double now) {
    FloorSurvey survey = FloorSurvey::Take(scene);
    if (PlanDelivery(survey) || PlanTutorial(survey) || PlanPurchase(scene, survey) || PlanCollection(survey, false) ||
        PlanCarry(survey) || PlanCollection(survey, true))
        return;
    // Nothing to do: stand still a moment and look again.
    Errand wait{"wait", survey.PlayerAt(), [] { return false; }, 1.0, "", false, ""};
    Start(std::move(wait), survey, now);
}

// Whatever is carried goes where it pays first.
bool Autoplay::PlanDelivery(const FloorSurvey& survey) {
    Player* player = survey.player;
    const engine::Vector2 at = survey.PlayerAt();
    if (TransportableStorage* stack = player->CarriedStack(); stack && stack->IncomingCount() > 0) {
        const Station* best = nullptr;
        for (const Station& s : survey.stations)
            if (s.kind == Kind::SalesPoint && !Avoided(s.name, now_) &&
                (!best || Distance(at, s.at) < Distance(at, best->at)))
                best = &s;
        if (!best) return false;
        Start({"sell at " + best->name, best->at, [stack] { return stack->IncomingCount() == 0; },
               2.0 + stack->IncomingCount() * kStackItemTime * 2, "", false, best->name},
              survey, now_);
        return true;
    }
    const int count = player->CurrentCapacity();
    if (count <= 0) return false;
    const Station* best = nullptr;
    float bestScore = 0.0f;
    for (const Station& s : survey.stations) {
        if (s.kind != Kind::CountSink || Avoided(s.name, now_)) continue;
        const float score = static_cast<float>(SinkYield(s, player->GetItemType(), items_)) /
                            (1.0f + Distance(at, s.at) / kWalkSpeed / 10.0f);
        if (score > bestScore) bestScore = score, best = &s;
    }
    if (!best) return false;
    Start({"drop at " + best->name, best->at, [player] { return player->CurrentCapacity() == 0; },
           1.5 + count * kCountItemTime * 2, "", false, best->name},
          survey, now_);
    return true;
}

// Goes where the tutorial's arrow points, unless it points at an area the balance cannot pay
// yet (then the player earns first), or the last stop there changed nothing.
bool Autoplay::PlanTutorial(const FloorSurvey& survey) {
    if (!survey.arrowShown || !survey.arrowObject) {
        tutorialWaits_ = false;
        return false;
    }
    if (tutorialWaits_) {
        tutorialWaits_ = false;
        return false;
    }
    const Station* under = survey.StationNear(survey.arrow);
    if (under && under->kind == Kind::UnlockPad && survey.game->Money() < under->amount) {
        savingFor_ = under->name;
        return false;
    }
    const engine::Vector2 pointedAt = survey.arrow;
    const engine::GameObject* arrow = survey.arrowObject;
    auto moved = [arrow, pointedAt] {
        if (!arrow->activeInHierarchy()) return true;
        const engine::Vector3 p = arrow->transform().position();
        return Distance({p.x, p.z}, pointedAt) > kArrowMoved;
    };
    Start({"follow the arrow to " + (under ? under->name : std::string("the floor")), under ? under->at : pointedAt,
           moved, 6.0, "", true, under ? under->name : ""},
          survey, now_);
    return true;
}

// Buys the best candidate when the balance pays for it; remembers its price otherwise, so the
// cash lying about is fetched in time.
bool Autoplay::PlanPurchase(engine::Scene& scene, const FloorSurvey& survey) {
    std::vector<Purchase> candidates = PurchasePlanner::Candidates(scene, survey, IncomePerMinute());
    if (survey.arrowShown)  // the tutorial decides what comes first
        std::erase_if(candidates, [this](const Purchase& p) { return p.id != savingFor_; });
    if (candidates.empty()) {
        nextPrice_ = 0;
        return false;
    }
    const Purchase best = candidates.front();
    nextPrice_ = best.price;
    if (survey.game->Money() < best.price) return false;
    if (best.kind == Purchase::Kind::Area) {
        for (const Station& s : survey.stations) {
            if (s.kind != Kind::UnlockPad || s.name != best.id) continue;
            UnlockableBase* area = s.unlockable;
            Start({"buy " + best.id, s.at,
                   [area] { return area->GetState() == DataObjects::UnlockableState::Unlocked; }, 2.0, "", false,
                   s.name},
                  survey, now_);
            return true;
        }
        return false;
    }
    for (const Station& s : survey.stations) {
        if (s.kind != Kind::ShopPad) continue;
        const engine::Vector3 lo = s.volume.min(), hi = s.volume.max();
        const engine::Vector2 at = survey.PlayerAt();
        if (at.x >= lo.x && at.x <= hi.x && at.y >= lo.z && at.y <= hi.z) {
            // Standing on the pad already: the shop opens on stepping on it, so step off first.
            Start({"step off the shop pad", {s.at.x, lo.z - 1.0f}, [] { return false; }, 0.0, "", false, ""}, survey,
                  now_);
            return true;
        }
        pendingStat_ = best.id;
        Start({"shop for " + best.id, s.at, [] { return false; }, 3.0, best.id, false, s.name}, survey, now_);
        return true;
    }
    return false;
}

// Fetches the cash lying about: the nearest pile, once enough lies there (or at all, `any`).
bool Autoplay::PlanCollection(const FloorSurvey& survey, bool any) {
    const engine::Vector2 at = survey.PlayerAt();
    int total = 0;
    const Station* nearest = nullptr;
    for (const Station& s : survey.stations) {
        if (s.kind != Kind::Pile || Avoided(s.name, now_)) continue;
        total += s.amount;
        if (!nearest || Distance(at, s.at) < Distance(at, nearest->at)) nearest = &s;
    }
    if (!nearest) return false;
    const int need = nextPrice_ - survey.game->Money();
    if (!any && total < kCollectAt && !(nextPrice_ > 0 && total >= need)) return false;
    MoneyPile* pile = nearest->pile;
    Start({"collect " + nearest->name, nearest->at, [pile] { return pile->MoneyCount() == 0 && !pile->IsCollecting(); },
           2.5, "", false, nearest->name},
          survey, now_);
    return true;
}

// Loads where a trip earns the most per second: items waiting, the best place to take them,
// and the walk there and back.
bool Autoplay::PlanCarry(const FloorSurvey& survey) {
    Player* player = survey.player;
    TransportableStorage* stack = player->CarriedStack();
    const engine::Vector2 at = survey.PlayerAt();
    const Station* best = nullptr;
    float bestRate = 0.0f;
    int bestLoad = 0;
    for (const Station& s : survey.stations) {
        if (s.amount <= 0 || Avoided(s.name, now_)) continue;
        int load = 0;
        float value = 0.0f, trip = 0.0f;
        if (s.kind == Kind::StackSource && stack) {
            load = std::min(s.amount, stack->MaxCapacity() - stack->IncomingCount());
            float toSale = std::numeric_limits<float>::infinity();
            for (const Station& sale : survey.stations)
                if (sale.kind == Kind::SalesPoint) toSale = std::min(toSale, Distance(s.at, sale.at));
            value = static_cast<float>(load * s.itemValue);
            trip = toSale / kWalkSpeed + 2.0f * static_cast<float>(load) * kStackItemTime;
        } else if (s.kind == Kind::CountSource) {
            if (player->CurrentCapacity() > 0 && player->GetItemType() != s.itemType) continue;
            load = std::min(s.amount, player->MaxCapacity() - player->CurrentCapacity());
            float bestSink = 0.0f;
            for (const Station& sink : survey.stations) {
                if (sink.kind != Kind::CountSink) continue;
                const float yield = static_cast<float>(SinkYield(sink, s.itemType, items_));
                const float rate = yield / (Distance(s.at, sink.at) / kWalkSpeed + 1.0f);
                if (yield > 0 && rate > bestSink)
                    bestSink = rate, value = yield * static_cast<float>(load),
                    trip = Distance(s.at, sink.at) / kWalkSpeed;
            }
            trip += 2.0f * static_cast<float>(load) * kCountItemTime;
        }
        if (load <= 0 || value <= 0.0f) continue;
        const float rate = value / (Distance(at, s.at) / kWalkSpeed + trip + 0.5f);
        if (rate > bestRate) bestRate = rate, best = &s, bestLoad = load;
    }
    if (!best) return false;
    std::function<bool()> loaded;
    if (best->kind == Kind::StackSource) {
        TransportableStorage* from = best->transfer->From();
        loaded = [stack, from] { return stack->IncomingCount() >= stack->MaxCapacity() || from->Count() == 0; };
    } else {
        IItemStorage* from = dynamic_cast<IItemExtractor*>(best->zone)->Storage();
        loaded = [player, from] {
            return player->CurrentCapacity() >= player->MaxCapacity() || !from || from->CurrentCapacity() == 0;
        };
    }
    const float perItem = best->kind == Kind::StackSource ? kStackItemTime : kCountItemTime;
    Start({"load at " + best->name, best->at, loaded, 1.5 + bestLoad * perItem * 2.5, "", false, best->name}, survey,
          now_);
    return true;
}

void Autoplay::Start(Errand errand, const FloorSurvey& survey, double now) {
    errand_ = std::move(errand);
    if (std::getenv("STACKWORKS_AUTOPLAY_TRACE"))
        Say(now, "errand: " + errand_.what + fmt::format(" at {:.2f},{:.2f}", errand_.target.x, errand_.target.y));
    map_ = survey.map;
    // Walking across an area for sale buys it: only the one the errand is for may be crossed.
    for (const Station& s : survey.stations)
        if (s.kind == Kind::UnlockPad && s.name != errand_.station) map_.Block(s.volume, kPadClearance);
    const engine::Vector2 at = survey.PlayerAt();
    path_ = Distance(at, errand_.target) <= kStopDistance ? std::vector<engine::Vector2>{errand_.target}
                                                          : map_.FindPath(at, errand_.target);
    waypoint_ = 0;
    arrived_ = false;
    stuck_ = 0;
    checkAt_ = now + kProgressEvery;
    checkFrom_ = at;
    busy_ = true;
    if (path_.empty()) {
        Say(now, "no way to " + errand_.what);
        GiveUp(now);
    }
}

// Follows the path with the stick at full deflection, easing off over the last unit; then
// stands there until the errand is done or its stay is over.
void Autoplay::Walk(engine::Vector2 at, double now) {
    engine::MoveInput& stick = engine::MoveInput::Shared();
    if (errand_.done && errand_.done()) return Finish();
    if (arrived_) {
        stick.Release();
        if (now < dwellUntil_) return;
        if (errand_.tutorial)
            tutorialWaits_ = true;
        else if (!errand_.station.empty() && errand_.dwell > 0.0)
            Avoid(errand_.station, now);
        return Finish();
    }
    while (waypoint_ + 1 < path_.size() && Distance(at, path_[waypoint_]) < kPassDistance) ++waypoint_;
    const engine::Vector2 offset = path_[waypoint_] - at;
    const float distance = offset.magnitude();
    const bool last = waypoint_ + 1 == path_.size();
    if (last && distance <= kStopDistance) {
        stick.Release();
        arrived_ = true;
        dwellUntil_ = now + errand_.dwell;
        return;
    }
    stick.Steer(last ? offset / std::max(distance, 1.0f) : offset / distance);
    if (now < checkAt_) return;
    if (Distance(at, checkFrom_) < kProgressDistance && ++stuck_ >= kStuckLimit) {
        Say(now, "stuck on the way to " + errand_.what);
        return GiveUp(now);
    }
    if (Distance(at, checkFrom_) < kProgressDistance) {  // try another way from here
        path_ = map_.FindPath(at, errand_.target);
        waypoint_ = 0;
        if (path_.empty()) return GiveUp(now);
    }
    checkAt_ = now + kProgressEvery;
    checkFrom_ = at;
}

void Autoplay::GiveUp(double now) {
    if (errand_.tutorial)
        tutorialWaits_ = true;
    else if (!errand_.station.empty())
        Avoid(errand_.station, now);
    Finish();
}

void Autoplay::Finish() {
    busy_ = false;
    engine::MoveInput::Shared().Release();
}

bool Autoplay::Shop(engine::Engine& engine) {
    engine::Scene* scene = scene_;
    UIManager* ui = ui_;
    const engine::GameObject* panel = ui ? ui->ShopPanel.Get() : nullptr;
    if (!panel || !panel->activeInHierarchy()) return false;
    engine::MoveInput::Shared().Release();
    const engine::GameObject* upgrades = ui->upgradePanel.Get();
    if (!pendingStat_.empty()) {
        if (upgrades && !upgrades->activeSelf() && ui->UpgradeButton)
            return Click(engine, ui->UpgradeButton->gameObject()) || (pendingStat_.clear(), true);
        const std::string id = std::exchange(pendingStat_, "");
        if (BuyStat(engine, *scene, id)) ChooseNextStat(*scene);
        return true;
    }
    engine::Button* close =
        upgrades && upgrades->activeSelf() ? ui->upgradeCloseButton.Get() : ui->buyableCloseButton.Get();
    if (!close || !Click(engine, close->gameObject())) return false;
    if (busy_ && !errand_.buyStat.empty()) Finish();
    return true;
}

// Clicks the entry's BUY; true when the tier was bought.
bool Autoplay::BuyStat(engine::Engine& engine, engine::Scene& scene, const std::string& id) {
    const UpgradeItemsManager* shop = First<UpgradeItemsManager>(scene);
    StatManager* stats = First<StatManager>(scene);
    if (!shop || !stats) return false;
    for (const auto& entry : shop->upgrades) {
        const UIItem* item = entry.Get();
        if (!item || item->ID() != id || !item->BuyButton) continue;
        const int tier = stats->GetStatTier(id);
        const int price = stats->GetUpgradeCost(id);
        if (!Click(engine, item->BuyButton->gameObject())) return false;
        if (stats->GetStatTier(id) <= tier) return false;
        Say(now_, fmt::format("bought {} tier {} for {}", id, tier + 1, price));
        return true;
    }
    return false;
}

// Stays in the shop for the next upgrade when that is the best buy and the balance pays it.
void Autoplay::ChooseNextStat(engine::Scene& scene) {
    const FloorSurvey survey = FloorSurvey::Take(scene);
    const std::vector<Purchase> candidates = PurchasePlanner::Candidates(scene, survey, IncomePerMinute());
    if (!candidates.empty() && candidates.front().kind == Purchase::Kind::Stat &&
        candidates.front().price <= survey.game->Money())
        pendingStat_ = candidates.front().id;
}

bool Autoplay::Click(engine::Engine& engine, const engine::GameObject& button) {
    const ClickTarget target = FindClickTarget(engine.scenes(), ObjectPath(button), hooks_.screenSize());
    if (!target.error.empty()) {
        Say(now_, "cannot click: " + target.error);
        return false;
    }
    hooks_.pointer(true, target.point);
    hooks_.pointer(false, target.point);
    return true;
}

void Autoplay::TrackIncome(int money, double now) {
    if (lastMoney_ && money > *lastMoney_) earned_.push_back({now, money - *lastMoney_});
    lastMoney_ = money;
    while (!earned_.empty() && earned_.front().time < now - kIncomeWindow) earned_.pop_front();
}

float Autoplay::IncomePerMinute() const {
    double total = 0.0;
    for (const Rise& r : earned_) total += r.money;
    return std::max(kFloorIncome, static_cast<float>(total * 60.0 / kIncomeWindow));
}

void Autoplay::Milestones(double now) {
    const bool tutorialDone = !tutorial_ || tutorial_->TutorialCompleted();
    if (tutorialDone && tutorialDoneAt_ < 0.0) {
        tutorialDoneAt_ = now;
        Say(now, "tutorial finished");
    }
    if (!level_) return;
    bool all = true;
    for (const auto& [id, handle] : level_->unlockables) {
        const auto state = handle ? handle->GetState() : DataObjects::UnlockableState::Hidden;
        auto [seen, added] = unlockStates_.try_emplace(id, state);
        if (!added && seen->second != state && state == DataObjects::UnlockableState::Unlocked) {
            Say(now, "unlocked " + id);
            if (hooks_.grew) hooks_.grew(id);
        }
        seen->second = state;
        all = all && state == DataObjects::UnlockableState::Unlocked;
    }
    if (!all || !tutorialDone || completeAt_ >= 0.0) return;
    completeAt_ = now;
    Say(now, "everything unlocked");
    if (hooks_.grew) hooks_.grew("");
}

void Autoplay::Say(double now, const std::string& line) const {
    if (hooks_.say) hooks_.say(fmt::format("autoplay {} {}", Clock(now), line));
}

void Autoplay::Avoid(const std::string& name, double now) { avoid_.push_back({name, now + kAvoidFor}); }

bool Autoplay::Avoided(const std::string& name, double now) const {
    return std::any_of(avoid_.begin(), avoid_.end(),
                       [&](const AvoidEntry& a) { return a.name == name && a.until > now; });
}

}  // namespace app
