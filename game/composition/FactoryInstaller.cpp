/*
 * Feeds the container from fields the scene has filled in, with Required stopping composition at
 * the first missing one. CheckCatalogue is a separate static pass over a scene's enum uses, which
 * finds the installer itself and compares item types with its catalogue.
 */
#include "game/composition/FactoryInstaller.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "engine/assets/SceneError.h"
#include "engine/scene/Scene.h"

namespace {
// Needs only a test for emptiness, so it serves both handles and shared pointers; the field comes
// back by reference.
template <class T>
const T& Required(const T& field, const char* name) {
    if (!field)
        throw engine::CompositionError(std::string("composition error: FactoryInstaller.") + name + " is not set");
    return field;
}
}  // namespace

void FactoryInstaller::InstallBindings(engine::Injector& container) {
    using namespace Corvanith::GameName;
    container.BindInstance<ItemDatabase>(Required(itemDatabase, "itemDatabase"));
    container.BindInstance<GameManager>(Required(gameManager, "gameManager").Get());
    container.BindInstance<LevelManager>(Required(levelManager, "levelManager").Get());
    container.BindInstance<StatManager>(Required(statManager, "statManager").Get());
    container.BindInstance<StatDatabase>(Required(statDatabase, "statDatabase"));
    // Skipped when empty, so no FTUEController is bound here for such a level.
    if (FTUEController* controller = ftueController.Get()) container.BindInstance<FTUEController>(controller);
}

void FactoryInstaller::CheckCatalogue(engine::Scene& scene, const std::vector<engine::EnumUse>& uses) {
    using DataObjects::ItemType;
    const FactoryInstaller* installer = nullptr;
    // The first installer found is used. The assignment inside the test leaves the pointer null
    // when no object has one.
    for (engine::GameObject* go : scene.AllObjects())
        if ((installer = go->GetComponent<FactoryInstaller>())) break;
    // With no installer or no catalogue there is nothing to compare against; a missing catalogue
    // is reported by InstallBindings instead.
    if (!installer || !installer->itemDatabase) return;
    const auto& items = installer->itemDatabase->Items;
    for (const engine::EnumUse& use : uses) {
        if (use.type != typeid(ItemType)) continue;
        const auto type = static_cast<ItemType>(use.value);
        const bool known = std::any_of(items.begin(), items.end(), [&](const auto& r) { return r.ItemType == type; });
        // The first unknown type ends the check, so later ones are not named in the error.
        if (!known)
            throw engine::SceneError(fmt::format("{}: item type {} has no record in the catalogue {}", use.where,
                                                 DataObjects::Name(type), installer->itemDatabase->AssetPath()));
    }
}
