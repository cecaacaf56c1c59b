#pragma once
// The machines' long-run world: the game over the machines fixture (a fed arm line, a fed drone
// route and a fed truck loop), and the shared item census with one addition: every crate seen
// for the first time is named "Crate #n", so the crates ever made can be counted against those
// still held and those carried away.

#include <filesystem>

#include "game/logistics/support/ItemCensus.h"
#include "game/support/GameWorld.h"
#include "game/support/WorldFixture.h"

namespace factorytest {

class FactoryWorld : public gametest::GameWorld {
public:
    explicit FactoryWorld(const std::filesystem::path& dataFolder) : GameWorld("machines", dataFolder) {}

    // Names the crates not seen before, then counts every live crate by holder.
    logisticstest::CensusReport TakeCensus();
    // Crates seen so far, over all censuses.
    int CratesSeen() const { return seen_; }

private:
    int seen_ = 0;
};

using FactoryFixture = gametest::WorldFixture<FactoryWorld>;

}  // namespace factorytest
