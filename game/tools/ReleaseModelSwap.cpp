#include "game/tools/ReleaseModelSwap.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Corvanith::GameName {

void ReleaseModelSwap::Swap() {
    // An entry whose model was removed from the level is passed over.
    for (const auto& model : _illegalModels)
        if (engine::Transform* t = model.Get()) t->gameObject().SetActive(false);
    for (const auto& model : _modelsForBuild)
        if (engine::Transform* t = model.Get()) t->gameObject().SetActive(true);
}

}  // namespace Corvanith::GameName
