#pragma once
// The text of report.csv and unlocks.csv. Every number has a fixed format and nothing depends
// on the machine's clock or locale, so the same run gives the same bytes.
//
// report.csv: a comment line, the header, then one row per sample:
//   time_s, money, income_per_min, items_sold, one "unlock.<id>" column per unlockable (its
//   state name: Hidden, Locked or Unlocked), one "tier.<id>" column per stat (tiers bought).
// unlocks.csv: the header, then one row per moment: time_s, kind ("unlock" or "upgrade"), id,
//   tier (the stat's new tier for an upgrade; empty for an unlock), price (what it cost).

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace app {

class ReportTable {
public:
    // The state of the game at one sample; values missing from the level are empty cells.
    struct Sample {
        double time = 0.0;
        std::optional<int> money;
        long long incomePerMinute = 0;
        long long itemsSold = 0;
        std::vector<std::string> unlockStates;  // one per unlockable column, "" when absent
        std::vector<std::optional<int>> tiers;  // one per stat column
    };

    // Names the unlockable and stat columns, once: the level may appear after the first samples,
    // whose cells in those columns stay empty.
    void SetColumns(std::vector<std::string> unlockableIds, std::vector<std::string> statIds);
    bool HasColumns() const { return hasColumns_; }

    // Adds one row of report.csv.
    void AddSample(const Sample& sample);
    // Adds an unlock moment / a bought stat tier to unlocks.csv.
    void AddUnlock(double time, const std::string& id, int price);
    void AddUpgrade(double time, const std::string& id, int tier, int price);

    const std::vector<std::string>& unlockableIds() const { return unlockableIds_; }
    const std::vector<std::string>& statIds() const { return statIds_; }
    std::size_t SampleCount() const { return samples_.size(); }
    std::size_t MomentCount() const { return moments_; }
    // The whole files' text.
    std::string ReportCsv() const;
    std::string UnlocksCsv() const;

private:
    std::string Row(const Sample& sample) const;

    bool hasColumns_ = false;
    std::vector<std::string> unlockableIds_;
    std::vector<std::string> statIds_;
    std::vector<Sample> samples_;
    std::string momentRows_;
    std::size_t moments_ = 0;
};

}  // namespace app
