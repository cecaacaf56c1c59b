/*
 * Makes the test components known by name to the type registry for the belt scenes, and builds
 * objects straight into a bare scene for tests that work in code.
 */
#include "game/belts/support/BeltWorld.h"

#include "engine/assets/FieldCodec.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "game/belts/support/BeltTestTypes.h"

namespace belttest {

BeltWorld::BeltWorld(const std::filesystem::path& dataFolder) : GameWorld("belts", dataFolder) {
    // The registry is global, so every further BeltWorld registers the same two names again.
    auto& registry = engine::TypeRegistry::Global();
    registry.RegisterComponent<BeltProbeBlock>("BeltProbeBlock");
    registry.RegisterComponent<BeltReceiverStub>("BeltReceiverStub");
}

BlockWorld::BlockWorld() { scene_ = &engine_.scenes().CreateScene("Blocks"); }

engine::GameObject& BlockWorld::Make(std::string name, engine::Transform* parent, engine::Vector3 local) {
    engine::GameObject& object = *scene_->CreateObject(std::move(name));
    // The parent is set before the position, so `local` ends up measured from the parent.
    if (parent) object.transform().SetParent(parent, false);
    object.transform().SetLocalPosition(local);
    return object;
}

Corvanith::GameName::Transportable& BlockWorld::MakeItem(engine::Transform* parent) {
    return *Make("Item", parent).AddComponent<Corvanith::GameName::Transportable>();
}

}  // namespace belttest
