/*
 * Makes crates from the catalogue that the loaded scene itself binds, stocks storages with them,
 * and turns recorded drone states into text for messages.
 */
#include "game/actors/support/DroneWorld.h"

#include <stdexcept>

#include "engine/assets/EnumNames.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/composition/FactoryInstaller.h"
#include "game/data/ItemDatabase.h"

namespace dronetest {

using namespace Corvanith::GameName;

Transportable& DroneWorld::Crate() {
    const ItemDatabase* catalogue = nullptr;
    // A later installer overwrites an earlier one, so with several the last in AllObjects order
    // supplies the catalogue.
    for (engine::GameObject* go : scene_->AllObjects())
        if (auto* installer = go->GetComponent<FactoryInstaller>()) catalogue = installer->itemDatabase.get();
    if (!catalogue) throw std::runtime_error("the scene binds no item catalogue");
    const DataObjects::Item& record = catalogue->GetItem(DataObjects::ItemType::Box);
    auto* item = Spawn(record.staticTemplate.asset->path).GetComponent<Transportable>();
    if (!item) throw std::runtime_error("the crate template lacks a Transportable");
    item->SetItem(record);
    return *item;
}

bool DroneWorld::Fill(TransportableStorage& storage, int count) {
    // Stops at the first refusal: crates added before it stay in the storage, and the refused one
    // has already been spawned.
    for (int i = 0; i < count; ++i)
        if (!storage.Add(&Crate())) return false;
    return true;
}

// One line per change, position left out: time 1.5 with a load of 2 starts with "1.500000" and
// ends with "(2)".
std::string Describe(const std::vector<StateChange>& changes) {
    std::string out;
    for (const StateChange& c : changes)
        out += std::to_string(c.time) + " " + std::string(engine::NameOf(c.state)) + " (" + std::to_string(c.count) +
               ")\n";
    return out;
}

}  // namespace dronetest
