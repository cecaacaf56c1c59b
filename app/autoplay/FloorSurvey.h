#pragma once
// What the autoplay player sees of the floor at one moment: the places it can walk into and
// what each offers (boxes to load, a counter to sell at, cash to collect, an area for sale, the
// shop), the tutorial's arrow, and the walking map around the solid things. It reads the scene
// as a person reads the screen; it changes nothing.

#include <string>
#include <vector>

#include "app/autoplay/NavGrid.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "game/data/ItemType.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
namespace Corvanith::GameName {
class GameManager;
class MoneyPile;
class Player;
class StatManager;
class TransferTrigger;
class UIManager;
class UnlockableBase;
class ZoneBase;
}  // namespace Corvanith::GameName

namespace app {

struct Station {
    enum class Kind {
        StackSource,  // a pickup point of a pallet: boxes fly into the carried stack
        SalesPoint,   // a drop point that sells what lands in it
        CountSource,  // a zone that gives counted items (a generator's pad, a shelf)
        CountSink,    // a zone that takes counted items (a belt's drop pad, a delivery zone)
        Pile,         // a money pile with cash on it
        UnlockPad,    // the pad of an area for sale
        ShopPad,      // the pad that opens the shop
    };
    Kind kind;
    std::string name;
    // Where to stand: the middle of the station's trigger volume.
    engine::Vector2 at;
    engine::Bounds volume;
    // Items waiting (sources), cash lying (piles), price (unlock pads).
    int amount = 0;
    // The value of one item it gives (sources).
    int itemValue = 0;
    DataObjects::ItemType itemType = DataObjects::ItemType::Box;
    Corvanith::GameName::TransferTrigger* transfer = nullptr;
    Corvanith::GameName::ZoneBase* zone = nullptr;
    Corvanith::GameName::MoneyPile* pile = nullptr;
    Corvanith::GameName::UnlockableBase* unlockable = nullptr;
};

struct FloorSurvey {
    std::vector<Station> stations;
    Corvanith::GameName::Player* player = nullptr;
    Corvanith::GameName::GameManager* game = nullptr;
    Corvanith::GameName::StatManager* stats = nullptr;
    Corvanith::GameName::UIManager* ui = nullptr;
    // The tutorial's arrow, when one is shown.
    bool arrowShown = false;
    engine::Vector2 arrow;
    const engine::GameObject* arrowObject = nullptr;
    // The floor inside the walls, with the solid things blocked and the trigger volumes costly.
    NavGrid map{{0, 0}, {1, 1}, 1.0f};

    // Looks at the scene as it is now.
    static FloorSurvey Take(engine::Scene& scene);
    // The station whose volume contains the point (x, z), nullptr when none.
    const Station* StationAt(engine::Vector2 point) const;
    // The station under the point, else the nearest one within reach of it; nullptr when none.
    const Station* StationNear(engine::Vector2 point) const;
    // The player's position on the floor.
    engine::Vector2 PlayerAt() const;
};

}  // namespace app
