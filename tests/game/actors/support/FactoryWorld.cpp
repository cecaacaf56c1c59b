#include "game/actors/support/FactoryWorld.h"

#include <map>

#include "engine/scene/GameObject.h"
#include "game/logistics/ConveyorSystem.h"
#include "game/logistics/TransferTrigger.h"
#include "game/logistics/Transportable.h"
#include "game/logistics/TransportableStorage.h"

namespace factorytest {

using namespace Corvanith::GameName;

namespace {
constexpr const char* kTag = "Crate #";

using Holders = std::map<const Transportable*, std::vector<std::string>>;

void CountStorage(TransportableStorage& storage, Holders& holders, FactoryCensus& census) {
    for (Transportable* item : storage.Items()) holders[item].push_back("stack " + storage.Name());
    const int max = storage.MaxCapacity();
    if (!storage.Disabled && max >= 0 && storage.Count() > max)
        census.problems.push_back(
            storage.Name() + " holds " + std::to_string(storage.Count()) + ", over " + std::to_string(max));
}
}  // namespace

std::string FactoryCensus::Describe() const {
    std::string text;
    for (const std::string& p : problems) text += p + "\n";
    return text;
}

FactoryCensus FactoryWorld::TakeCensus() {
    FactoryCensus census;
    Holders holders;
    const std::vector<engine::GameObject*> objects = scene_->AllObjects();
    for (engine::GameObject* go : objects) {
        for (TransportableStorage* storage : go->GetComponents<TransportableStorage>())
            CountStorage(*storage, holders, census);
        for (TransferTrigger* trigger : go->GetComponents<TransferTrigger>())
            for (const TransferTrigger::Transfer& flight : trigger->Transfers())
                holders[flight.Item.Get()].push_back("flight of " + trigger->Name());
        for (ConveyorSystem* belt : go->GetComponents<ConveyorSystem>())
            for (const ConveyorSystem::QueueItem& entry : belt->ItemsOnBelt())
                holders[entry.Item.Get()].push_back("belt " + belt->Name());
    }
    for (engine::GameObject* go : objects) {
        const Transportable* item = go->GetComponent<Transportable>();
        if (!item || go->IsDestroyQueued()) continue;  // a cleared load on its way out
        if (!go->Name().starts_with(kTag)) go->SetName(kTag + std::to_string(++seen_));
        const auto it = holders.find(item);
        if (it == holders.end()) {
            census.problems.push_back(go->Name() + " is held by nothing");
        } else if (it->second.size() > 1) {
            std::string where;
            for (const std::string& h : it->second) where += " [" + h + "]";
            census.problems.push_back(go->Name() + " is held twice:" + where);
        } else {
            ++census.held;
        }
    }
    return census;
}

}  // namespace factorytest
