#pragma once
// Finding the counted storage that a scene object carries.

#include "engine/core/CachedCast.h"
#include "engine/scene/GameObject.h"
#include "game/zones/IItemStorage.h"

namespace Corvanith::GameName {

// The first component of `go` that is a counted storage, or nullptr.
inline IItemStorage* FindItemStorage(const engine::GameObject& go) {
    for (const auto& component : go.Components())
        if (auto* storage = engine::CachedCast<IItemStorage>(component.get())) return storage;
    return nullptr;
}

}  // namespace Corvanith::GameName
