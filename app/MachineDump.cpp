/*
 * Adds lists of machines to a state dump. AddMachineDump registers one callback, which walks the
 * active scene once for each machine type and turns every machine found into a small JSON object.
 * List does the walking, and the function passed to it picks the fields. Values are read when the
 * callback runs, so nothing is kept here between dumps.
 */
#include "app/MachineDump.h"

#include <string>
#include <vector>

#include "engine/assets/EnumNames.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/actors/HelperDrone.h"
#include "game/actors/Robot.h"
#include "game/actors/Truck.h"

namespace app {
namespace {

using Corvanith::GameName::HelperDrone;
using Corvanith::GameName::Robot;
using Corvanith::GameName::Truck;

DumpJson RobotJson(const Robot& robot) {
    return {{"id", robot.Name()},
            {"active", robot.isActiveAndEnabled()},
            {"state", std::string(engine::NameOf(robot.State()))},
            {"carrying", robot.CarriedCount() > 0}};
}

DumpJson DroneJson(const HelperDrone& drone) {
    return {{"id", drone.Name()},
            {"active", drone.isActiveAndEnabled()},
            {"state", std::string(engine::NameOf(drone.HelperState()))},
            {"load", drone.GetCount()}};
}

// "delivered" counts every item that reached the bed: those carried away and those aboard.
DumpJson TruckJson(const Truck& truck) {
    // With 40 items carried away and 3 aboard, "load" is 3 and "delivered" is 43.
    return {{"id", truck.Name()},
            {"active", truck.isActiveAndEnabled()},
            {"state", truck.IsEmptying() ? "Emptying" : "Loading"},
            {"load", truck.LoadCount()},
            {"delivered", truck.ItemsCarriedAway() + truck.LoadCount()}};
}

// Every machine of that type in the active scene, inactive objects included, in scene order.
template <typename T, typename F>
DumpJson List(const DumpScenes& scenes, F&& toJson) {
    // Made an array at once, so a scene without such machines gives [] and not null.
    DumpJson list = DumpJson::array();
    for (const T* machine : scenes.All<T>(scenes.Active())) list.push_back(toJson(*machine));
    return list;
}

}  // namespace

void AddMachineDump(StateDump& dump) {
    dump.Add([](DumpJson& j, const DumpScenes& scenes) {
        // Without an active scene the three keys are left out, rather than set to empty arrays.
        if (!scenes.HasActiveScene()) return;
        j["robots"] = List<Robot>(scenes, RobotJson);
        j["drones"] = List<HelperDrone>(scenes, DroneJson);
        j["trucks"] = List<Truck>(scenes, TruckJson);
    });
}

}  // namespace app
