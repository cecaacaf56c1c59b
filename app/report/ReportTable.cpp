/*
 * Collects samples and moments and renders them as two CSV texts. Samples are stored as values and
 * turned into rows only when the text is asked for, because the columns may be named after the
 * first samples came in. Moments have fixed columns, so they are appended as finished rows at
 * once. Ids are written without quoting and must therefore hold no comma or line break.
 */
#include "app/report/ReportTable.h"

#include <fmt/format.h>

namespace app {

namespace {
// Game time with millisecond digits: whole seconds show as "12.000" on every machine.
std::string Seconds(double time) { return fmt::format("{:.3f}", time); }

// An empty optional becomes an empty cell, which keeps "not there" apart from a real 0.
template <class T>
std::string Cell(const std::optional<T>& value) {
    return value ? fmt::format("{}", *value) : std::string();
}
}  // namespace

void ReportTable::SetColumns(std::vector<std::string> unlockableIds, std::vector<std::string> statIds) {
    // Later calls change nothing, so cells already sampled stay under the headers they were taken
    // for.
    if (hasColumns_) return;
    unlockableIds_ = std::move(unlockableIds);
    statIds_ = std::move(statIds);
    hasColumns_ = true;
}

void ReportTable::AddSample(const Sample& sample) { samples_.push_back(sample); }

std::string ReportTable::Row(const Sample& sample) const {
    std::string row =
        fmt::format("{},{},{},{}", Seconds(sample.time), Cell(sample.money), sample.incomePerMinute, sample.itemsSold);
    // A sample older than the columns has too few cells and is padded with empty ones: with two
    // unlockables it gets ",," here, so the row is as wide as the header.
    for (std::size_t i = 0; i < unlockableIds_.size(); ++i)
        row += "," + (i < sample.unlockStates.size() ? sample.unlockStates[i] : std::string());
    for (std::size_t i = 0; i < statIds_.size(); ++i)
        row += "," + (i < sample.tiers.size() ? Cell(sample.tiers[i]) : std::string());
    return row + "\n";
}

void ReportTable::AddUnlock(double time, const std::string& id, int price) {
    // The two commas after the id leave the tier cell empty, keeping the price in the same column
    // as for upgrades.
    momentRows_ += fmt::format("{},unlock,{},,{}\n", Seconds(time), id, price);
    ++moments_;
}

void ReportTable::AddUpgrade(double time, const std::string& id, int tier, int price) {
    momentRows_ += fmt::format("{},upgrade,{},{},{}\n", Seconds(time), id, tier, price);
    ++moments_;
}

std::string ReportTable::ReportCsv() const {
    std::string text =
        "# income_per_min: money credited to the balance (its positive changes) over the trailing 60 s of game "
        "time; unlock.<id>: Hidden, Locked or Unlocked; tier.<id>: stat tiers bought\n";
    text += "time_s,money,income_per_min,items_sold";
    for (const std::string& id : unlockableIds_) text += ",unlock." + id;
    for (const std::string& id : statIds_) text += ",tier." + id;
    text += "\n";
    for (const Sample& sample : samples_) text += Row(sample);
    return text;
}

std::string ReportTable::UnlocksCsv() const { return "time_s,kind,id,tier,price\n" + momentRows_; }

}  // namespace app
