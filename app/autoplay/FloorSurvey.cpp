/*
 * Takes a snapshot of the scene for the autoplay player: a list of stations it can walk to, the
 * tutorial arrow and a grid for path finding. One call builds a short-lived worker that first
 * looks up the player and the services, then runs one pass per kind of station, then finds the
 * arrow and builds the map. The passes append to a single list, and its order matters later,
 * because point lookups return the first station that contains the point. World x and z become the
 * x and y of every 2D point here. The result holds plain pointers into the scene, so it is usable
 * only while those objects live.
 */
#include "app/autoplay/FloorSurvey.h"

#include <algorithm>
#include <map>

#include "app/autoplay/SceneQuery.h"
#include "engine/movement/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/actors/Player.h"
#include "game/composition/FactoryInstaller.h"
#include "game/economy/GameManager.h"
#include "game/economy/StatManager.h"
#include "game/economy/UnlockTrigger.h"
#include "game/logistics/MoneyPile.h"
#include "game/logistics/SalesTrigger.h"
#include "game/logistics/TransferTrigger.h"
#include "game/tutorial/Arrow.h"
#include "game/ui/UIManager.h"
#include "game/zones/IItemExtractor.h"
#include "game/zones/IItemReceiver.h"
#include "game/zones/UpgradeZone.h"
#include "game/zones/ZoneBase.h"

namespace app {
namespace {
using namespace Corvanith::GameName;

// Map cells, world units: fine enough for the gaps between the stations.
constexpr float kCell = 0.2f;
// Clearance kept from solid things beyond the character's body.
constexpr float kClearance = 0.05f;

template <class T>
std::vector<T*> All(engine::Scene& scene) {
    return AllActiveInScene<T>(scene);
}

template <class T>
T* First(engine::Scene& scene) {
    return FirstInScene<T>(scene, false);
}

// Height is dropped and world z lands in the 2D y, so code comparing such a point with a 3D box
// must match its y against the box's z.
engine::Vector2 Flat(engine::Vector3 v) { return {v.x, v.z}; }

// The union of the enabled trigger colliders on the object itself.
bool OwnVolume(const engine::GameObject& object, engine::Bounds& volume) {
    bool any = false;
    for (engine::Collider* c : object.GetComponents<engine::Collider>()) {
        if (!c->enabled() || !c->isTrigger) continue;
        // The first collider replaces whatever the caller passed in and later ones widen it, so a
        // default box never leaks into the union. When no collider qualifies, the volume stays
        // untouched and must not be used.
        any ? volume.Encapsulate(c->bounds()) : void(volume = c->bounds());
        any = true;
    }
    return any;
}

// Fills only the fields common to all kinds; amount, item value and pointers keep their defaults
// until the calling pass sets them.
Station Make(Station::Kind kind, const engine::GameObject& object, const engine::Bounds& volume) {
    Station s{kind, object.Name(), Flat(volume.center), volume};
    return s;
}

class Surveyor {
public:
    Surveyor(engine::Scene& scene, FloorSurvey& out) : scene_(scene), out_(out) {}

    void Run() {
        out_.player = First<Player>(scene_);
        out_.game = First<GameManager>(scene_);
        out_.stats = First<StatManager>(scene_);
        out_.ui = First<UIManager>(scene_);
        // Has to come before the zone pass, which prices items through this database; without an
        // installer those values come out as 0.
        if (auto* installer = First<FactoryInstaller>(scene_)) items_ = installer->itemDatabase.get();
        Transfers();
        Zones();
        Piles();
        UnlockPads();
        ShopPads();
        Arrow();
        // Relies on the player found above, both for the body's size and to leave the player's own
        // colliders out.
        Map();
    }

private:
    int ValueOf(DataObjects::ItemType type) const { return items_ ? items_->GetItem(type).Value : 0; }

    // Pickup and sales points the player can see (a pad is drawn for them); a trigger without a
    // pad serves a machine.
    void Transfers() {
        for (TransferTrigger* t : All<TransferTrigger>(scene_)) {
            const engine::GameObject& object = t->gameObject();
            engine::Bounds volume;
            if (!t->enabled() || !object.GetComponent<engine::Renderer>() || !OwnVolume(object, volume)) continue;
            // The source side is tested first, so a trigger that has one is listed as a pickup
            // point even if it could also sell.
            if (TransportableStorage* from = t->From()) {
                Station s = Make(Station::Kind::StackSource, object, volume);
                s.amount = from->Count();
                // An empty source is still listed, with amount 0, item value 0 and the default
                // item type.
                if (const Transportable* next = from->PeekNext(); next && next->ItemData()) {
                    s.itemValue = next->ItemData()->Value;
                    s.itemType = next->ItemData()->ItemType;
                }
                s.transfer = t;
                out_.stations.push_back(s);
            } else if (t->To() && object.GetComponent<SalesTrigger>()) {
                Station s = Make(Station::Kind::SalesPoint, object, volume);
                s.transfer = t;
                out_.stations.push_back(s);
            }
        }
    }

    // Zones, with their volumes: the colliders tagged "Zone" that belong to them.
    void Zones() {
        std::map<ZoneBase*, engine::Bounds> volumes;
        // The map is keyed by pointer, so walking it would follow memory addresses, which can
        // differ between runs. This list keeps the order in which zones were met, so the station
        // order does not depend on addresses.
        std::vector<ZoneBase*> order;
        for (engine::Collider* c : All<engine::Collider>(scene_)) {
            if (!c->enabled() || !c->isTrigger || !c->CompareTag("Zone")) continue;
            ZoneBase* zone = c->gameObject().GetComponentInParent<ZoneBase>();
            if (!zone || !zone->enabled()) continue;
            // A zone may own several tagged colliders: the first inserts its box and the following
            // ones widen it, giving one station per zone.
            auto [at, added] = volumes.try_emplace(zone, c->bounds());
            if (added)
                order.push_back(zone);
            else
                at->second.Encapsulate(c->bounds());
        }
        for (ZoneBase* zone : order) AddZone(*zone, volumes[zone]);
    }

    void AddZone(ZoneBase& zone, const engine::Bounds& volume) {
        if (zone.zoneType == DataObjects::ZoneType::Pickup) {
            // The zone type alone is not enough: a pickup zone that does not implement the
            // extractor interface yields no station.
            auto* extractor = dynamic_cast<IItemExtractor*>(&zone);
            if (!extractor) return;
            Station s = Make(Station::Kind::CountSource, zone.gameObject(), volume);
            s.amount = extractor->Storage() ? extractor->Storage()->CurrentCapacity() : 0;
            s.itemType = extractor->AcceptedItemType();
            s.itemValue = ValueOf(s.itemType);
            s.zone = &zone;
            out_.stations.push_back(s);
        } else if (zone.zoneType == DataObjects::ZoneType::Drop || zone.zoneType == DataObjects::ZoneType::Auto) {
            if (!dynamic_cast<IItemReceiver*>(&zone)) return;
            Station s = Make(Station::Kind::CountSink, zone.gameObject(), volume);
            s.zone = &zone;
            out_.stations.push_back(s);
        }
    }

    void Piles() {
        for (MoneyPile* pile : All<MoneyPile>(scene_)) {
            engine::Bounds volume;
            // Empty piles are left out, so a pile's station can vanish from one survey to the next
            // once its cash is collected.
            if (!pile->enabled() || pile->MoneyCount() <= 0 || !OwnVolume(pile->gameObject(), volume)) continue;
            Station s = Make(Station::Kind::Pile, pile->gameObject(), volume);
            s.amount = pile->MoneyCount();
            s.pile = pile;
            out_.stations.push_back(s);
        }
    }

    // Areas for sale: the volumes that buy an unlockable which is locked.
    void UnlockPads() {
        for (TriggerNotifyUnlockable* notify : All<TriggerNotifyUnlockable>(scene_)) {
            // Both links are found on the first contact when the scene leaves them unset.
            UnlockTrigger* trigger = notify->unlockable ? notify->unlockable.Get()
                                                        : notify->gameObject().GetComponentInParent<UnlockTrigger>();
            // Resolves in the same order as the trigger above: no trigger gives null, a set link
            // wins, and otherwise the parents are searched.
            UnlockableBase* unlockable = !trigger ? nullptr
                                         : trigger->_unlockable
                                             ? trigger->_unlockable.Get()
                                             : trigger->gameObject().GetComponentInParent<UnlockableBase>();
            engine::Bounds volume;
            if (!unlockable || unlockable->GetState() != DataObjects::UnlockableState::Locked ||
                !OwnVolume(notify->gameObject(), volume))
                continue;
            Station s = Make(Station::Kind::UnlockPad, notify->gameObject(), volume);
            // Replaces the object's name with the unlockable's id, so this station is identified
            // by the area it sells.
            s.name = unlockable->unlockableId;
            s.amount = unlockable->unlockRequirements.money;
            s.unlockable = unlockable;
            out_.stations.push_back(s);
        }
    }

    void ShopPads() {
        for (UpgradeZone* pad : All<UpgradeZone>(scene_)) {
            engine::Bounds volume;
            if (pad->enabled() && OwnVolume(pad->gameObject(), volume))
                out_.stations.push_back(Make(Station::Kind::ShopPad, pad->gameObject(), volume));
        }
    }

    void Arrow() {
        // The qualified name is needed because this method is also called Arrow and hides the type
        // inside the class. Only the first enabled arrow is reported.
        for (Corvanith::GameName::Arrow* arrow : All<Corvanith::GameName::Arrow>(scene_)) {
            if (!arrow->enabled()) continue;
            out_.arrowShown = true;
            out_.arrow = Flat(arrow->transform().position());
            out_.arrowObject = &arrow->gameObject();
            return;
        }
    }

    // The floor is what the solid things enclose; every solid thing the body would hit is
    // blocked, every trigger volume costly.
    void Map() {
        const engine::GameObject* self = out_.player ? &out_.player->gameObject() : nullptr;
        // Fallback body size, used when there is no player or it has no character controller.
        float radius = 0.4f, step = 0.3f;
        if (self)
            if (auto* body = self->GetComponent<engine::CharacterController>())
                radius = body->radius, step = body->stepHeight;
        std::vector<engine::Bounds> solid, triggers;
        for (engine::Collider* c : All<engine::Collider>(scene_)) {
            if (!c->enabled() || (self && c->gameObject().transform().IsChildOf(self->transform()))) continue;
            const engine::Bounds b = c->bounds();
            // Triggers count at any height, solids only when their top is above the step height,
            // measured from world height 0. With a step of 0.3, a slab topping out at 0.25 is
            // walked over and one at 0.5 becomes an obstacle.
            if (c->isTrigger)
                triggers.push_back(b);
            else if (b.max().y > step)
                solid.push_back(b);
        }
        // With nothing solid there are no limits to derive, so the survey keeps its one-unit
        // placeholder map.
        if (solid.empty()) return;
        // Starts from a real box, since a default one could pull the origin into the floor.
        engine::Bounds floor = solid.front();
        for (const engine::Bounds& b : solid) floor.Encapsulate(b);
        out_.map = NavGrid(Flat(floor.min()), Flat(floor.max()), kCell);
        for (const engine::Bounds& b : triggers) out_.map.MarkCostly(b);
        // The margin stands in for the body's width, so a path can be planned for the player's
        // centre: with the fallback radius it is 0.4 + 0.05 = 0.45 units.
        for (const engine::Bounds& b : solid) out_.map.Block(b, radius + kClearance);
    }

    engine::Scene& scene_;
    FloorSurvey& out_;
    const ItemDatabase* items_ = nullptr;
};

}  // namespace

// The worker writes into the local survey by reference and is gone before the survey is returned
// by value.
FloorSurvey FloorSurvey::Take(engine::Scene& scene) {
    FloorSurvey survey;
    Surveyor(scene, survey).Run();
    return survey;
}

// Edges count as inside, and where volumes overlap the station listed first wins. The pointer
// refers into this survey's list, so it must not outlive the survey or a change to that list.
const Station* FloorSurvey::StationAt(engine::Vector2 point) const {
    for (const Station& s : stations) {
        const engine::Vector3 lo = s.volume.min(), hi = s.volume.max();
        if (point.x >= lo.x && point.x <= hi.x && point.y >= lo.z && point.y <= hi.z) return &s;
    }
    return nullptr;
}

const Station* FloorSurvey::StationNear(engine::Vector2 point) const {
    // An arrow floats over what it points at, not always over the middle of its volume.
    constexpr float kReach = 1.5f;
    if (const Station* under = StationAt(point)) return under;
    const Station* best = nullptr;
    // Distance is measured to a station's centre, not its edge. With centres 1.0 and 1.4 away the
    // first is chosen, one at 1.6 is out of reach, and on a tie the earlier station stays.
    for (const Station& s : stations)
        if ((s.at - point).magnitude() <= kReach &&
            (!best || (s.at - point).magnitude() < (best->at - point).magnitude()))
            best = &s;
    return best;
}

engine::Vector2 FloorSurvey::PlayerAt() const {
    // Without a player this gives the origin, which looks the same as a player standing there;
    // check the player pointer where that matters.
    return player ? Flat(player->transform().position()) : engine::Vector2{};
}

}  // namespace app
