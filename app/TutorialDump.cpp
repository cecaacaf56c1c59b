/*
 * Writes the tutorial's progress as JSON. The controller is looked up in the active scene on each
 * dump, so a change of scene needs no new registration.
 */
#include "app/TutorialDump.h"

#include <string>

#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/tutorial/FTUEBaseItem.h"
#include "game/tutorial/FTUEController.h"

namespace app {
namespace {

using Corvanith::GameName::FTUEBaseItem;
using Corvanith::GameName::FTUEController;

// The step on show: the controller's current one while the tutorial runs and it is not done.
DumpJson CurrentJson(const FTUEController& controller) {
    const int index = controller.CurrentIndex();
    const auto& items = controller.Items();
    // With three items only the indices 0 to 2 pass; nullptr becomes a JSON null.
    if (controller.TutorialCompleted() || index < 0 || index >= static_cast<int>(items.size())) return nullptr;
    const FTUEBaseItem* step = items[static_cast<std::size_t>(index)].Get();
    // An unlocked step counts as done, even while the index still points at it.
    if (!step || step->State() == DataObjects::FTUEState::UnLocked) return nullptr;
    return {{"index", index}, {"id", step->GetID()}};
}

DumpJson TutorialJson(const FTUEController& controller) {
    DumpJson steps = DumpJson::array();
    // Empty handles are skipped, so a place in this list can be lower than the step's "index",
    // which counts them.
    for (const auto& handle : controller.Items())
        if (const FTUEBaseItem* step = handle.Get())
            steps.push_back({{"id", step->GetID()}, {"state", std::string(DataObjects::Name(step->State()))}});
    return {{"steps", steps}, {"current", CurrentJson(controller)}, {"completed", controller.TutorialCompleted()}};
}

}  // namespace

void AddTutorialDump(StateDump& dump) {
    dump.Add([](DumpJson& j, const DumpScenes& scenes) {
        if (const FTUEController* controller = scenes.First<FTUEController>(scenes.Active()))
            j["ftue"] = TutorialJson(*controller);
    });
}

}  // namespace app
