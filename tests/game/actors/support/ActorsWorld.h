#pragma once
// The actor tests' world: the game over the player fixture assets (the test zones registered),
// with helpers to put the character somewhere and to make crates. ActorsFixture starts the
// player scene and runs its start-up frame before each test.

#include <filesystem>

#include "game/actors/Player.h"
#include "game/actors/support/TestZone.h"
#include "game/logistics/Transportable.h"
#include "game/support/GameWorld.h"
#include "game/support/WorldFixture.h"

namespace actorstest {

class ActorsWorld : public gametest::GameWorld {
public:
    explicit ActorsWorld(const std::filesystem::path& dataFolder);

    Corvanith::GameName::Player& ThePlayer() { return Get<Corvanith::GameName::Player>("Player"); }
    TestZone& Zone(std::string_view name) { return Get<TestZone>(name); }
    // Teleports the character to floor x (z = 0) and runs one physics step so triggers see it.
    void PlaceAt(float x);
    // A new crate from the fixture template, in no storage.
    Corvanith::GameName::Transportable* Crate();
};

class ActorsFixture : public gametest::WorldFixture<ActorsWorld> {
protected:
    ActorsFixture() { Start("Player").Frame(); }  // the frame runs the start-up calls
};

}  // namespace actorstest
