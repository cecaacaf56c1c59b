/*
 * Fills a named storage with newly spawned template crates, each named after the storage and its
 * index.
 */
#include "game/actors/support/RobotWorld.h"

#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/logistics/Transportable.h"

namespace robottest {

using namespace Corvanith::GameName;

void RobotWorld::Stock(std::string_view storage, int count) {
    TransportableStorage& target = Storage(storage);
    for (int i = 0; i < count; ++i) {
        engine::GameObject& crate = Spawn("templates/Crate");
        // Numbering restarts at 0 on each call, so stocking one storage twice repeats the names.
        crate.SetName(std::string(storage) + " crate " + std::to_string(i));
        if (!target.Add(crate.GetComponent<Transportable>()))
            throw std::runtime_error(std::string(storage) + " refused a crate");
    }
}

}  // namespace robottest
