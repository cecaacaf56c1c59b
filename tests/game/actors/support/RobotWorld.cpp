#include "game/actors/support/RobotWorld.h"

#include <map>
#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/logistics/ConveyorSystem.h"
#include "game/logistics/TransferTrigger.h"
#include "game/logistics/Transportable.h"

namespace robottest {

using namespace Corvanith::GameName;

std::string ItemCensus::Describe() const {
    std::string text;
    for (const std::string& p : problems) text += p + "\n";
    return text;
}

void RobotWorld::Stock(std::string_view storage, int count) {
    TransportableStorage& target = Storage(storage);
    for (int i = 0; i < count; ++i) {
        engine::GameObject& crate = Spawn("templates/Crate");
        crate.SetName(std::string(storage) + " crate " + std::to_string(i));
        if (!target.Add(crate.GetComponent<Transportable>()))
            throw std::runtime_error(std::string(storage) + " refused a crate");
    }
}

ItemCensus RobotWorld::TakeCensus() {
    std::map<const Transportable*, std::vector<std::string>> holders;
    const std::vector<engine::GameObject*> objects = scene_->AllObjects();
    for (engine::GameObject* go : objects) {
        for (TransportableStorage* storage : go->GetComponents<TransportableStorage>())
            for (Transportable* item : storage->Items()) holders[item].push_back("storage " + storage->Name());
        for (TransferTrigger* trigger : go->GetComponents<TransferTrigger>())
            for (const TransferTrigger::Transfer& flight : trigger->Transfers())
                holders[flight.Item.Get()].push_back("flight of " + trigger->Name());
        for (ConveyorSystem* belt : go->GetComponents<ConveyorSystem>())
            for (const ConveyorSystem::QueueItem& entry : belt->ItemsOnBelt())
                holders[entry.Item.Get()].push_back("belt " + belt->Name());
    }
    ItemCensus census;
    for (engine::GameObject* go : objects) {
        const Transportable* item = go->GetComponent<Transportable>();
        if (!item || go->IsDestroyQueued()) continue;
        const auto it = holders.find(item);
        if (it == holders.end()) {
            census.problems.push_back(item->Name() + " is held by nothing");
        } else if (it->second.size() > 1) {
            std::string where;
            for (const std::string& h : it->second) where += " [" + h + "]";
            census.problems.push_back(item->Name() + " is held twice:" + where);
        } else {
            ++census.held;
        }
    }
    return census;
}

}  // namespace robottest
