#pragma once
// The drone tests' world: the game over the drone fixture assets, with crates made from the
// fixture catalogue and a recorder of the states a drone passes through, frame by frame.

#include <filesystem>
#include <string>
#include <vector>

#include "game/actors/HelperDrone.h"
#include "game/logistics/Transportable.h"
#include "game/logistics/TransportableStorage.h"
#include "game/support/GameWorld.h"
#include "game/support/WorldFixture.h"

namespace dronetest {

using State = Corvanith::GameName::HelperBase::State;

// One state change: the game time of the frame that ended in the new state.
struct StateChange {
    float time = 0.0f;
    State state = State::Idle;
    int count = 0;  // the drone's load when the state was entered
    engine::Vector3 position;
};

class DroneWorld : public gametest::GameWorld {
public:
    explicit DroneWorld(const std::filesystem::path& dataFolder) : GameWorld("drones", dataFolder) {}

    Corvanith::GameName::HelperDrone& Drone(std::string_view name = "Drone") {
        return Get<Corvanith::GameName::HelperDrone>(name);
    }
    Corvanith::GameName::TransportableStorage& Storage(std::string_view name) {
        return Get<Corvanith::GameName::TransportableStorage>(name);
    }
    // A new crate carrying the catalogue's Box record, in no storage.
    Corvanith::GameName::Transportable& Crate();
    // Puts `count` new crates into the storage; false when it refused one.
    bool Fill(Corvanith::GameName::TransportableStorage& storage, int count);
    // Runs frames of `dt` for `seconds`, calling `each` after every frame and noting every
    // state change of `drone` in `changes`.
    template <class F>
    void Run(Corvanith::GameName::HelperDrone& drone, double seconds, std::vector<StateChange>& changes, F each,
             double dt = kFrame);
};

template <class F>
void DroneWorld::Run(Corvanith::GameName::HelperDrone& drone, double seconds, std::vector<StateChange>& changes, F each,
                     double dt) {
    const double end = Engine().time().exactTime + seconds - 1e-9;
    while (Engine().time().exactTime < end) {
        Frame(dt);
        const State now = drone.HelperState();
        if (changes.empty() || changes.back().state != now)
            changes.push_back({Now(), now, drone.GetCount(), drone.transform().position()});
        each();
    }
}

// The states' names, for messages.
std::string Describe(const std::vector<StateChange>& changes);

using DroneFixture = gametest::WorldFixture<DroneWorld>;

}  // namespace dronetest
