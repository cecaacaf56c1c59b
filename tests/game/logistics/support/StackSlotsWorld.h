#pragma once
// The stack slot tests' world: the game over the stacks fixture (storages with and without a grid,
// a capped one and one with a movement root of its own), plus bare crates.

#include <filesystem>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/logistics/Transportable.h"
#include "game/support/GameWorld.h"
#include "game/support/WorldFixture.h"

namespace logisticstest {

class StackSlotsWorld : public gametest::GameWorld {
public:
    explicit StackSlotsWorld(const std::filesystem::path& dataFolder) : GameWorld("stacks", dataFolder) {}

    // A scene root crate, turned and out of place, so that a slot it lands in is visibly written.
    Corvanith::GameName::Transportable& Crate(const std::string& name) {
        engine::GameObject* go = scene_->CreateObject(name);
        go->transform().SetPosition(engine::Vector3{7, -2, 5});
        go->transform().SetRotation(engine::Quaternion::Euler(engine::Vector3{10, 40, 0}));
        return *go->AddComponent<Corvanith::GameName::Transportable>();
    }
};

using StackSlotsFixture = gametest::WorldFixture<StackSlotsWorld>;

}  // namespace logisticstest
