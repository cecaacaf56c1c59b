/*
 * Follows the running game and fills the report table along two paths: change events add up
 * income, count sales and note unlocks and upgrades, while the call after each frame adds a row
 * for every whole second reached. Both paths share the running totals and the last seen balance,
 * states and tiers, against which the events are compared. Attach has to come first because it
 * sets the first second due; Finish then writes out what the table holds.
 */
#include "app/report/ReportRecorder.h"

#include <cmath>

#include "app/report/ReportFiles.h"
#include "app/report/ReportPlot.h"
#include "engine/core/FrameClock.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "game/economy/GameplayEvents.h"

namespace app {

using namespace Corvanith::GameName;
using DataObjects::UnlockableState;

namespace {
// Samples one minute back: the window of income_per_min.
constexpr std::size_t kSamplesPerMinute = 60;
}  // namespace

ReportRecorder::ReportRecorder(engine::Engine& engine) : engine_(engine) {}

double ReportRecorder::Now() const { return engine_.time().exactTime; }

void ReportRecorder::Attach() {
    // The handlers connected here and in Connect capture this, so the recorder must stay at one
    // address while they can fire.
    soldConnection_ = GameplayEvents::ItemSoldEvent.Connect([this](int) { ++sold_; });
    // Rounds up to the next whole second: attached at 12.3 the first row is due at 13, attached at
    // 0 it is due at once. Subtracting the tolerance keeps a clock a hair above 12 from being
    // pushed on to 13.
    nextSecond_ = static_cast<long long>(std::ceil(Now() - engine::kClockTolerance));
    AfterFrame();
}

// Seeds the last seen balance, states and tiers with the present ones before any event arrives, so
// what the level already has is not reported as earned, unlocked or bought. Earlier connections
// are dropped first, and the totals carry on across a reload.
void ReportRecorder::Connect() {
    connections_.clear();
    balance_.reset();
    if (GameManager* game = level_.game.Get()) {
        balance_ = game->Money();
        connections_.push_back(game->OnMoneyChanged.Connect([this](int balance) { MoneyChanged(balance); }));
    }
    // The ids come from the table, not from the level, so after a reload the columns named first
    // still decide what is followed.
    for (const std::string& id : table_.unlockableIds()) {
        UnlockableBase* unlockable = level_.Unlockable(id);
        if (!unlockable) continue;
        states_[id] = unlockable->GetState();
        connections_.push_back(
            unlockable->OnStateChanged.Connect([this, id](UnlockableState state) { StateChanged(id, state); }));
    }
    if (StatManager* stats = level_.stats.Get()) {
        for (const std::string& id : table_.statIds()) tiers_[id] = stats->GetStatTier(id);
        connections_.push_back(stats->OnStatsChanged.Connect([this] { StatsChanged(); }));
    }
}

void ReportRecorder::FindLevel() {
    if (level_.game) return;
    ReportLevel found = ReportLevel::Find(engine_.scenes());
    if (!found.game) return;
    level_ = std::move(found);
    if (!table_.HasColumns()) {
        if (!level_.level || !level_.stats)
            engine::Log::Warning("report: the level has no level or stat manager; those columns stay empty");
        table_.SetColumns(level_.UnlockableIds(), level_.statIds);
    }
    // Has to come last: it reads the managers from level_ and the ids from the table's columns.
    Connect();
}

void ReportRecorder::AfterFrame() {
    FindLevel();
    // A long frame can reach several seconds, and each gets its own row. With 5 due and the clock
    // at 7.2, three rows are added, all with time 7.2 and the same values, and 8 is due next.
    while (Now() + engine::kClockTolerance >= static_cast<double>(nextSecond_)) {
        Sample(Now());
        ++nextSecond_;
    }
}

void ReportRecorder::Sample(double time) {
    // A balance set without a change event is taken as it is, not as money earned.
    if (const GameManager* game = level_.game.Get()) balance_ = game->Money();
    earnedAtSample_.push_back(earned_);
    const std::size_t count = earnedAtSample_.size();
    ReportTable::Sample sample;
    sample.time = time;
    sample.money = balance_;
    // The current sample is already in the list, so count includes it. At the 61st sample the
    // index is 61 - 1 - 60 = 0, which subtracts the total of the first one; up to the 60th nothing
    // is subtracted. This equals a minute only because one sample is taken per second.
    sample.incomePerMinute = earned_ - (count > kSamplesPerMinute ? earnedAtSample_[count - 1 - kSamplesPerMinute] : 0);
    sample.itemsSold = sold_;
    // Pushes a cell for each column even when the unlockable is gone, since cells are matched to
    // columns by position.
    for (const std::string& id : table_.unlockableIds()) {
        const UnlockableBase* unlockable = level_.Unlockable(id);
        sample.unlockStates.emplace_back(unlockable ? DataObjects::Name(unlockable->GetState()) : "");
    }
    const StatManager* stats = level_.stats.Get();
    for (const std::string& id : table_.statIds())
        sample.tiers.push_back(stats ? std::optional<int>(stats->GetStatTier(id)) : std::nullopt);
    table_.AddSample(sample);
}

void ReportRecorder::MoneyChanged(int balance) {
    // Only a rise counts: 100 to 130 adds 30, a fall to 90 adds nothing, and a later 95 adds 5
    // because the baseline followed the fall. The difference is taken in long long so that it
    // cannot overflow int.
    if (balance_ && balance > *balance_) earned_ += static_cast<long long>(balance) - *balance_;
    balance_ = balance;
}

// Every state set is announced, also an unchanged one: only the step into Unlocked counts.
void ReportRecorder::StateChanged(const std::string& id, UnlockableState state) {
    // Looked up before states_ is overwritten below; afterwards the old state would be lost and no
    // step could be seen.
    const auto previous = states_.find(id);
    if (state == UnlockableState::Unlocked && (previous == states_.end() || previous->second != state))
        table_.AddUnlock(Now(), id, PriceOf(id));
    states_[id] = state;
}

int ReportRecorder::PriceOf(const std::string& id) const {
    const UnlockableBase* unlockable = level_.Unlockable(id);
    return unlockable ? unlockable->unlockRequirements.money : 0;
}

// The cost of the tier just bought (tier n is bought for the n-th tier's cost).
int ReportRecorder::TierCost(const StatManager& stats, const std::string& id, int tier) {
    const DataObjects::Stat* stat = stats.GetStat(id);
    // Tier 3 reads element 2 of the list. An unknown stat, tier 0 or a tier past the end of the
    // list costs 0.
    if (!stat || tier < 1 || tier > static_cast<int>(stat->UpgradeTiers.size())) return 0;
    return stat->UpgradeTiers[static_cast<std::size_t>(tier - 1)].cost;
}

// The event does not say which stat changed, so each followed stat is compared with its last seen
// tier. A rise from 1 to 3 between two events gives one row, for tier 3 at that tier's cost; a
// fall only moves the baseline.
void ReportRecorder::StatsChanged() {
    const StatManager* stats = level_.stats.Get();
    if (!stats) return;
    for (const std::string& id : table_.statIds()) {
        const int tier = stats->GetStatTier(id);
        if (tier > tiers_[id]) table_.AddUpgrade(Now(), id, tier, TierCost(*stats, id, tier));
        tiers_[id] = tier;
    }
}

ReportRecorder::Totals ReportRecorder::totals() const {
    Totals totals{Now(), earned_, sold_, 0, static_cast<int>(states_.size())};
    for (const auto& [id, state] : states_)
        if (state == UnlockableState::Unlocked) ++totals.unlocked;
    return totals;
}

std::string ReportRecorder::Finish(const std::filesystem::path& folder) const {
    if (!table_.HasColumns()) engine::Log::Warning("report: no level was loaded; the report has no game values");
    // The plot is drawn from the files on disk, so a write error returns before gnuplot is
    // started.
    if (std::string error = WriteReportFiles(folder, table_); !error.empty()) return error;
    return DrawReportPlot(folder, table_.MomentCount());
}

}  // namespace app
