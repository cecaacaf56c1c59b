/*
 * Counts item-delivered events from construction on, steps time in whole frames of kStep, and
 * fills storages with numbered crates.
 */
#include "game/actors/support/TruckWorld.h"

#include <cmath>
#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "game/economy/GameplayEvents.h"

namespace trucktest {

using namespace Corvanith::GameName;

TruckWorld::TruckWorld(const std::filesystem::path& dataFolder) : GameWorld("trucks", dataFolder) {
    // The handler captures this, so the connection must end no later than the world does.
    _deliveredListener = GameplayEvents::ItemDeliveredEvent.Connect([this] { ++delivered; });
}

void TruckWorld::Advance(double seconds) {
    // Rounds to the nearest frame: 0.12 s is 7.68 steps and runs 8 frames.
    const long frames = std::lround(seconds / kStep);
    for (long i = 0; i < frames; ++i) Frame(kStep);
}

Transportable& TruckWorld::Crate(const std::string& name) {
    auto* item = Spawn("templates/Crate").GetComponent<Transportable>();
    if (!item) throw std::runtime_error("the crate template lacks a Transportable");
    item->gameObject().SetName(name);
    return *item;
}

void TruckWorld::Fill(TransportableStorage& storage, int count) {
    for (int i = 0; i < count; ++i)
        if (!storage.Add(&Crate(storage.Name() + " crate " + std::to_string(_crates++))))
            throw std::runtime_error("storage " + storage.Name() + " refused a crate");
}

}  // namespace trucktest
