#pragma once
// The robot arm tests' world: the game over the robots fixture assets, with helpers to stock a
// feed with crates, to read an arm's parts, and to take the shared item census (every live crate
// held by exactly one stack, flight or belt).

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Animator.h"
#include "game/actors/Robot.h"
#include "game/logistics/TransportableStorage.h"
#include "game/logistics/support/ItemCensus.h"
#include "game/support/GameWorld.h"
#include "game/support/WorldFixture.h"

namespace robottest {

class RobotWorld : public gametest::GameWorld {
public:
    explicit RobotWorld(const std::filesystem::path& dataFolder) : GameWorld("robots", dataFolder) {}

    Corvanith::GameName::Robot& Arm(std::string_view name = "Arm") { return Get<Corvanith::GameName::Robot>(name); }
    engine::Animator& ArmAnimator(std::string_view name = "Arm") { return Get<engine::Animator>(name); }
    Corvanith::GameName::TransportableStorage& Storage(std::string_view name) {
        return Get<Corvanith::GameName::TransportableStorage>(name);
    }
    // Adds `count` new crates to the named storage; throws when it refuses one.
    void Stock(std::string_view storage, int count);
    // Counts every crate of the scene by holder.
    logisticstest::CensusReport TakeCensus() { return logisticstest::TakeCensus(*engine_); }
};

using RobotFixture = gametest::WorldFixture<RobotWorld>;

}  // namespace robottest
