/*
 * Tags new crates by name before the shared census runs, so seen_ grows once per crate however
 * often a census is taken.
 */
#include "game/actors/support/FactoryWorld.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/logistics/Transportable.h"

namespace factorytest {

logisticstest::CensusReport FactoryWorld::TakeCensus() {
    static constexpr const char* kTag = "Crate #";
    for (engine::GameObject* go : scene_->AllObjects()) {
        if (!go->GetComponent<Corvanith::GameName::Transportable>() || go->IsDestroyQueued()) continue;
        // The name is the only mark: a crate called "Crate #7" is passed over next time.
        if (!go->Name().starts_with(kTag)) go->SetName(kTag + std::to_string(++seen_));
    }
    return logisticstest::TakeCensus(*engine_);
}

}  // namespace factorytest
