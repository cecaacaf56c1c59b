#pragma once
// Worlds for the belt tests. BeltWorld runs a scene of the belt fixture assets, composed like
// the game's (services injected), under the shared BeltFixture; BlockWorld is a bare scene in
// which tests build objects in code.

#include <filesystem>
#include <string>

#include "engine/loop/Engine.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/logistics/Transportable.h"
#include "game/support/GameWorld.h"
#include "game/support/WorldFixture.h"

namespace belttest {

class BeltWorld : public gametest::GameWorld {
public:
    // The belt fixture assets, with the test blocks and receivers registered.
    explicit BeltWorld(const std::filesystem::path& dataFolder);
};

using BeltFixture = gametest::WorldFixture<BeltWorld>;

class BlockWorld {
public:
    BlockWorld();
    engine::Engine& Engine() { return engine_; }
    // A new object at a local position under `parent` (a root when null).
    engine::GameObject& Make(std::string name, engine::Transform* parent = nullptr, engine::Vector3 local = {});
    // A bare item object (a Transportable with no catalogue record) under `parent`.
    Corvanith::GameName::Transportable& MakeItem(engine::Transform* parent = nullptr);

private:
    engine::Engine engine_;
    engine::Scene* scene_ = nullptr;
};

}  // namespace belttest
