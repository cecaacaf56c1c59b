#pragma once
// The truck tests' world: the game over the truck fixture assets, stepped in frames of 1/64 s
// so the trip's step boundaries (0.5 s, 1.5 s, 3.5 s, ...) fall exactly on frame ends, with
// the item-delivered events counted and crates made from the fixture template.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "game/actors/Truck.h"
#include "game/logistics/Transportable.h"
#include "game/logistics/TransportableStorage.h"
#include "game/support/GameWorld.h"
#include "game/support/WorldFixture.h"

namespace trucktest {

class TruckWorld : public gametest::GameWorld {
public:
    static constexpr double kStep = 1.0 / 64.0;

    explicit TruckWorld(const std::filesystem::path& dataFolder);

    Corvanith::GameName::Truck& TheTruck() { return Get<Corvanith::GameName::Truck>("Truck"); }
    Corvanith::GameName::TransportableStorage& Storage(std::string_view name) {
        return Get<Corvanith::GameName::TransportableStorage>(name);
    }
    // Runs whole frames of kStep for `seconds` (rounded to frames).
    void Advance(double seconds);
    // The truck's local z (the axis it drives along).
    float TruckZ() { return Object("Truck").transform().localPosition().z; }
    // The gate's local y-scale.
    float GateY() { return Object("Gate").transform().localScale().y; }
    // A new named crate from the fixture template, in no storage.
    Corvanith::GameName::Transportable& Crate(const std::string& name);
    // Puts `count` new crates into the storage (each Add must succeed).
    void Fill(Corvanith::GameName::TransportableStorage& storage, int count);

    // Item-delivered events raised since the world was made.
    int delivered = 0;

private:
    engine::EventConnection _deliveredListener;
    int _crates = 0;
};

using TruckFixture = gametest::WorldFixture<TruckWorld>;

}  // namespace trucktest
