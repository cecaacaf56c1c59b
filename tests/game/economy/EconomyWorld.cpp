/*
 * Finds an unlockable by walking the scene's objects and their components in order; the first
 * matching id wins, and no match throws.
 */
#include "game/economy/EconomyWorld.h"

#include <stdexcept>

namespace economytest {

using namespace Corvanith::GameName;

UnlockableBase& EconomyWorld::Unlockable(std::string_view id) {
    for (engine::GameObject* go : scene_->AllObjects())
        for (UnlockableBase* u : go->GetComponents<UnlockableBase>())
            if (u->unlockableId == id) return *u;
    throw std::runtime_error("no unlockable with the id " + std::string(id));
}

}  // namespace economytest
