#pragma once
// The machines' long-run world: the game over the machines fixture (a fed arm line, a fed drone
// route and a fed truck loop), and an item census that names every crate it sees for the first
// time, so the crates ever made can be counted against those still held and those carried away.

#include <filesystem>
#include <string>
#include <vector>

#include "game/support/GameWorld.h"
#include "game/support/WorldFixture.h"

namespace factorytest {

// Where the crates of the scene are at one moment.
struct FactoryCensus {
    // Crates with exactly one holder (a stack, a flight or a belt).
    int held = 0;
    // One line per crate held by nothing or twice, or per stack over its capacity.
    std::vector<std::string> problems;

    bool Ok() const { return problems.empty(); }
    std::string Describe() const;
};

class FactoryWorld : public gametest::GameWorld {
public:
    explicit FactoryWorld(const std::filesystem::path& dataFolder) : GameWorld("machines", dataFolder) {}

    // Counts every live crate by holder, and names those not seen before "Crate #n".
    FactoryCensus TakeCensus();
    // Crates seen so far, over all censuses.
    int CratesSeen() const { return seen_; }

private:
    int seen_ = 0;
};

using FactoryFixture = gametest::WorldFixture<FactoryWorld>;

}  // namespace factorytest
