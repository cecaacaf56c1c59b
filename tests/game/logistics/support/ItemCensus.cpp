/*
 * Checks in two passes that the loaded scenes neither lose nor duplicate items, changing nothing
 * as it goes. The first pass asks the storages, transfer triggers and belts what they hold and
 * notes every claim in a map from item to holder names. The second pass visits the item objects
 * themselves and looks each one up in that map. It needs the finished map, because an item may
 * come earlier in the object list than its holder. Broken rules become text lines in the report,
 * so one census can show several at once.
 */
#include "game/logistics/support/ItemCensus.h"

#include <map>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/logistics/ConveyorSystem.h"
#include "game/logistics/TransferTrigger.h"
#include "game/logistics/Transportable.h"
#include "game/logistics/TransportableStorage.h"
#include "game/zones/StorageRenderer.h"

namespace logisticstest {

using namespace Corvanith::GameName;

std::string CensusReport::Describe() const {
    std::string text;
    for (const std::string& p : problems) text += p + "\n";
    return text;
}

namespace {
std::vector<engine::GameObject*> AllLoadedObjects(engine::Engine& engine) {
    std::vector<engine::GameObject*> all;
    for (std::size_t i = 0; i < engine.scenes().sceneCount(); ++i)
        for (engine::GameObject* go : engine.scenes().GetSceneAt(i).AllObjects()) all.push_back(go);
    return all;
}

// A counted storage's renderer shows its count as item models: they are pictures, not items.
bool ShownByARenderer(const engine::GameObject& go) {
    // The walk starts at the parent, so a StorageRenderer on the item's own object does not
    // exclude it.
    for (const engine::Transform* t = go.transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<StorageRenderer>()) return true;
    return false;
}

// Here the walk starts at the object itself: a queued destroy on it or on an ancestor takes it out
// of the census.
bool BeingCleared(const engine::GameObject& go) {
    for (const engine::Transform* t = &go.transform(); t; t = t->parent())
        if (t->gameObject().IsDestroyQueued()) return true;
    return false;
}
}  // namespace

CensusReport TakeCensus(engine::Engine& engine) {
    CensusReport report;
    // Holder names are kept instead of a count so that the message can list them.
    std::map<const Transportable*, std::vector<std::string>> holders;
    const std::vector<engine::GameObject*> objects = AllLoadedObjects(engine);
    for (engine::GameObject* go : objects) {
        for (TransportableStorage* storage : go->GetComponents<TransportableStorage>()) {
            for (Transportable* item : storage->Items()) {
                if (!item) continue;
                holders[item].push_back("storage " + storage->Name());
                // The totals count claims, not distinct items: an item claimed by a storage and a
                // belt adds one to each.
                ++report.stacked;
                if (!item->transform().IsChildOf(storage->MovementRoot()))
                    report.problems.push_back(
                        "item " + item->Name() + " is stacked in " + storage->Name() + " but lies elsewhere");
            }
            // A negative capacity means no limit, and a disabled storage is not checked. With
            // capacity 3, a count of 3 passes and 4 is reported.
            const int max = storage->MaxCapacity();
            if (!storage->Disabled && max >= 0 && storage->Count() > max)
                report.problems.push_back("storage " + storage->Name() + " holds " + std::to_string(storage->Count()) +
                                          " items, more than its capacity " + std::to_string(max));
        }
        for (TransferTrigger* trigger : go->GetComponents<TransferTrigger>())
            for (const TransferTrigger::Transfer& flight : trigger->Transfers()) {
                Transportable* item = flight.Item.Get();
                if (!item) continue;
                holders[item].push_back("flight of " + trigger->Name());
                ++report.flying;
                // A flying item must be a scene root.
                if (item->transform().parent())
                    report.problems.push_back("item " + item->Name() + " is in flight but has a parent");
            }
        for (ConveyorSystem* belt : go->GetComponents<ConveyorSystem>())
            for (const ConveyorSystem::QueueItem& entry : belt->ItemsOnBelt())
                if (Transportable* item = entry.Item.Get()) {
                    holders[item].push_back("belt " + belt->Name());
                    ++report.onBelts;
                }
    }
    for (engine::GameObject* go : objects) {
        Transportable* item = go->GetComponent<Transportable>();
        // These exclusions apply to this pass only; a holder that lists such an item has already
        // counted it.
        if (!item || BeingCleared(*go) || ShownByARenderer(*go)) continue;
        const auto it = holders.find(item);
        if (it == holders.end()) {
            const engine::Transform* parent = go->transform().parent();
            report.problems.push_back("item " + item->Name() + " belongs to nothing (parent: " +
                                      (parent ? parent->Name() : std::string("none")) + ")");
        } else if (it->second.size() > 1) {
            std::string where;
            for (const std::string& h : it->second) where += " [" + h + "]";
            report.problems.push_back("item " + item->Name() + " is counted twice:" + where);
        }
    }
    return report;
}

}  // namespace logisticstest
