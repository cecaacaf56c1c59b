#pragma once
// Item conservation over the loaded scenes: every live item object must be held by exactly one
// holder (a stacked storage, a flight or a belt), stored items must sit under their storage, and
// no storage may hold more than its capacity. Items a storage's Clear is destroying, and the item
// models a counted storage's renderer shows, are left out.

#include <string>
#include <vector>

#include "engine/loop/Engine.h"

namespace logisticstest {

struct CensusReport {
    int stacked = 0;
    int flying = 0;
    int onBelts = 0;
    // One line per broken rule, naming the item or storage.
    std::vector<std::string> problems;

    int Total() const { return stacked + flying + onBelts; }
    bool Ok() const { return problems.empty(); }
    // The problems on one line each (for test messages).
    std::string Describe() const;
};

// Counts every item of every loaded scene by holder.
CensusReport TakeCensus(engine::Engine& engine);

}  // namespace logisticstest
