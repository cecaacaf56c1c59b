#include "game/actors/support/ActorsWorld.h"

#include "engine/assets/FieldCodec.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/scene/Transform.h"

namespace actorstest {

ActorsWorld::ActorsWorld(const std::filesystem::path& dataFolder) : GameWorld("actors", dataFolder) {
    engine::TypeRegistry::Global().RegisterComponent<TestZone>("TestZone");
}

void ActorsWorld::PlaceAt(float x) {
    Object("Player").transform().SetPosition({x, 0, 0});
    // 0.02 s is exactly one physics step: the trigger contacts change in this frame.
    Frame(0.02);
}

Corvanith::GameName::Transportable* ActorsWorld::Crate() {
    return Spawn("templates/Crate").GetComponent<Corvanith::GameName::Transportable>();
}

}  // namespace actorstest
