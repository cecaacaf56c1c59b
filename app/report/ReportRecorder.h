#pragma once
// The balancing report of a run: attached to a started game session, it samples the game at
// every whole second of game time (from 0) and notes each unlock and bought stat tier as it
// happens; when the run ends it writes report.csv, unlocks.csv and report.png into a folder
// (see ReportTable for the columns).
//
// income_per_min is the money credited to the balance (its positive changes; spending is not
// subtracted) over the trailing 60 s of game time, so in the first minute it is what was earned
// so far. items_sold counts the items turned into money at sales points, delivery zones and
// the truck since the recorder was attached.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/report/ReportLevel.h"
#include "app/report/ReportTable.h"
#include "engine/core/Event.h"

namespace engine {
class Engine;
}
namespace Corvanith::GameName {
class StatManager;
}

namespace app {

class ReportRecorder {
public:
    explicit ReportRecorder(engine::Engine& engine);

    // Starts following the game and takes the sample at the current time.
    void Attach();
    // Called after every frame: takes the samples of the whole seconds the frame reached.
    void AfterFrame();
    // Writes the CSVs, then the plot; returns the error texts ("" when all was written). The
    // CSVs are written first, so a failing plot never costs them.
    std::string Finish(const std::filesystem::path& folder) const;

    const ReportTable& table() const { return table_; }

    // What the run has come to by now (the headless demo's summary).
    struct Totals {
        double time = 0.0;
        long long earned = 0;  // money credited, spending not subtracted
        long long sold = 0;
        int unlocked = 0;  // of the level's unlockables
        int unlockables = 0;
    };
    Totals totals() const;

private:
    // Looks for the level when none is followed (it loads after the first frames, and again
    // after a reload); the first one found names the columns.
    void FindLevel();
    // Listens to the level found now.
    void Connect();
    void Sample(double time);
    void MoneyChanged(int balance);
    void StateChanged(const std::string& id, DataObjects::UnlockableState state);
    void StatsChanged();
    int PriceOf(const std::string& id) const;
    static int TierCost(const Corvanith::GameName::StatManager& stats, const std::string& id, int tier);
    double Now() const;

    engine::Engine& engine_;
    ReportLevel level_;
    ReportTable table_;
    std::vector<engine::EventConnection> connections_;
    engine::EventConnection soldConnection_;
    // The balance last seen, the money credited and the items sold so far.
    std::optional<int> balance_;
    long long earned_ = 0;
    long long sold_ = 0;
    // Money credited up to each sample, to take the trailing minute's difference.
    std::vector<long long> earnedAtSample_;
    std::map<std::string, DataObjects::UnlockableState> states_;
    std::map<std::string, int> tiers_;
    long long nextSecond_ = 0;
};

}  // namespace app
