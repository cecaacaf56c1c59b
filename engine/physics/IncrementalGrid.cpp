/*
 * Sorts boxes into hashed cells and keeps that sorting current as they move. Place turns bounds
 * into an inclusive range of cells, then bins the box, shifts it between cells or lists it as
 * loose. Table slots hold indices into the record vector, so growing the table or moving its
 * entries leaves the indices kept by boxes valid. Cell members and the count of empty cells have
 * to change together, so boxes join and leave cells through AddToCell and RemoveFromRecord.
 */
#include "engine/physics/IncrementalGrid.h"

#include <cmath>

namespace engine {

namespace {

// A box spanning more cells than this is kept loose instead.
constexpr double kMaxCellsPerBox = 64;
// Cell coordinates are packed into 21 bits each; boxes reaching further out are kept loose.
constexpr int kAxisBits = 21;
// The bias, 1048576, makes a coordinate non-negative before packing. CellsOf accepts magnitudes
// below 1048575, so biased values run from 2 to 2097150 and never spill into the next axis's bits.
constexpr std::int64_t kAxisBias = std::int64_t{1} << (kAxisBits - 1);
constexpr double kMaxCellCoord = static_cast<double>(kAxisBias - 1);

bool Finite(const Bounds& b) {
    return std::isfinite(b.center.x) && std::isfinite(b.center.y) && std::isfinite(b.center.z) &&
           std::isfinite(b.extents.x) && std::isfinite(b.extents.y) && std::isfinite(b.extents.z);
}

// The table masks the low bits of the hash, so the upper half of the product is kept: with 64
// slots, the low six product bits would depend on x alone.
std::uint32_t HashOf(std::uint64_t key) { return static_cast<std::uint32_t>((key * 0x9E3779B97F4A7C15ull) >> 32); }

}  // namespace

std::uint64_t IncrementalGrid::Pack(std::int32_t x, std::int32_t y, std::int32_t z) {
    return static_cast<std::uint64_t>(x + kAxisBias) | (static_cast<std::uint64_t>(y + kAxisBias) << kAxisBits) |
           (static_cast<std::uint64_t>(z + kAxisBias) << (2 * kAxisBits));
}

void IncrementalGrid::Reset(float cellSize) {
    cellSize_ = cellSize > 1e-4f ? cellSize : 1.0f;
    inverse_ = 1.0 / static_cast<double>(cellSize_);
    boxes_.clear();
    seenIn_.clear();
    query_ = 0;
    loose_.clear();
    for (CellRecord& r : records_) r.members.clear();
    freeRecords_.clear();
    // Pushed from the highest down, so that the lowest index is handed out first.
    for (std::uint32_t r = static_cast<std::uint32_t>(records_.size()); r-- > 0;) freeRecords_.push_back(r);
    std::fill(table_.begin(), table_.end(), kEmpty);
    tableUsed_ = 0;
    emptyCells_ = 0;
}

bool IncrementalGrid::CellsOf(const Bounds& box, Cell& first, Cell& last) const {
    if (!Finite(box)) return false;
    const Vector3 lo = box.min(), hi = box.max();
    // Cells are offset by half their edge, so that the plane most things stand on or are centred
    // on (a coordinate of 0) runs through the middle of a row of cells, not along its edge.
    const auto cell = [this](float v) { return std::floor(v * inverse_ + 0.5); };
    // Kept as doubles until the range is checked, since converting an out-of-range value to int32
    // is undefined. With an edge of 2, cell 0 covers -1 up to but not including 1.
    const double l[3] = {cell(lo.x), cell(lo.y), cell(lo.z)};
    const double h[3] = {cell(hi.x), cell(hi.y), cell(hi.z)};
    double cells = 1;
    for (int a = 0; a < 3; ++a) {
        // The negated comparison refuses NaN as well as an inverted range.
        if (!(l[a] <= h[a]) || std::fabs(l[a]) >= kMaxCellCoord || std::fabs(h[a]) >= kMaxCellCoord) return false;
        cells *= h[a] - l[a] + 1;
    }
    if (cells > kMaxCellsPerBox) return false;
    for (int a = 0; a < 3; ++a) {
        first[static_cast<std::size_t>(a)] = static_cast<std::int32_t>(l[a]);
        last[static_cast<std::size_t>(a)] = static_cast<std::int32_t>(h[a]);
    }
    return true;
}

std::uint32_t IncrementalGrid::CellCount(const Cell& first, const Cell& last) {
    std::uint32_t n = 1;
    for (std::size_t a = 0; a < 3; ++a) n *= static_cast<std::uint32_t>(last[a] - first[a] + 1);
    return n;
}

// Resizing may move the boxes, so callers take references into boxes_ only after this. The 0 given
// to new ids in seenIn_ matches no query, as query_ is at least 1 during a visit.
void IncrementalGrid::GrowBoxes(std::uint32_t id) {
    if (id < boxes_.size()) return;
    boxes_.resize(id + 1);
    seenIn_.resize(id + 1, 0u);
}

void IncrementalGrid::Place(std::uint32_t id, const Bounds& box) {
    GrowBoxes(id);
    Cell first{}, last{};
    const bool inGrid = CellsOf(box, first, last);
    Box& b = boxes_[id];
    if (!inGrid && b.state == State::Loose) return;
    if (inGrid && b.state == State::Binned) {
        if (b.first != first || b.last != last) Rebin(id, first, last);
        return;
    }
    // Reached by a box that is out or changes between loose and binned. It must leave first,
    // because Unbin walks the old first and last, which are overwritten below.
    Erase(id);
    if (!inGrid) {
        b.state = State::Loose;
        b.loosePos = static_cast<std::uint32_t>(loose_.size());
        loose_.push_back(id);
        return;
    }
    b.first = first;
    b.last = last;
    Bin(id);
}

void IncrementalGrid::Erase(std::uint32_t id) {
    if (!Holds(id)) return;
    if (boxes_[id].state == State::Loose) {
        UnlistLoose(id);
    } else {
        Unbin(id);
    }
    boxes_[id].state = State::Out;
}

void IncrementalGrid::Rename(std::uint32_t from, std::uint32_t to) {
    if (!Holds(from)) return;
    GrowBoxes(to);
    Box& b = boxes_[from];
    if (b.state == State::Loose) {
        loose_[b.loosePos] = to;
    } else if (b.state == State::Binned) {
        ForEachRecord(b, [&](std::uint64_t, std::uint32_t record) {
            if (record != kEmpty) records_[record].members.Replace(from, to);
        });
    }
    boxes_[to] = b;
    b.state = State::Out;
}

void IncrementalGrid::Bin(std::uint32_t id) {
    Box& b = boxes_[id];
    b.recordsKnown = CellCount(b.first, b.last) <= kKnownCells;
    std::uint32_t k = 0;
    ForEachCell(b.first, b.last, [&](std::int32_t x, std::int32_t y, std::int32_t z) {
        // k advances in ForEachCell order, z fastest, which is the order ForEachRecord reads the
        // indices back in.
        const std::uint32_t record = AddToCell(Pack(x, y, z), id);
        if (b.recordsKnown) b.records[k++] = record;
    });
    b.state = State::Binned;
}

namespace {
bool Within(const std::array<std::int32_t, 3>& first, const std::array<std::int32_t, 3>& last, std::int32_t x,
            std::int32_t y, std::int32_t z) {
    return first[0] <= x && x <= last[0] && first[1] <= y && y <= last[1] && first[2] <= z && z <= last[2];
}
}  // namespace

// Leaves the cells it no longer spans and joins the new ones; the shared cells are not touched
// (their records are carried over).
void IncrementalGrid::Rebin(std::uint32_t id, const Cell& first, const Cell& last) {
    // A copy, because the second pass still needs the old range and records after the box is
    // overwritten.
    const Box old = boxes_[id];
    std::uint32_t k = 0;
    ForEachCell(old.first, old.last, [&](std::int32_t x, std::int32_t y, std::int32_t z) {
        // Read before the return for shared cells, so that k advances for every old cell.
        const std::uint32_t known = old.recordsKnown ? old.records[k++] : kEmpty;
        if (Within(first, last, x, y, z)) return;
        const std::uint32_t record = old.recordsKnown ? known : FindRecord(Pack(x, y, z));
        if (record != kEmpty) RemoveFromRecord(record, id);
    });
    Box& b = boxes_[id];
    b.first = first;
    b.last = last;
    b.recordsKnown = CellCount(first, last) <= kKnownCells;
    // These turn a shared cell into its index in the old list. For an old range of (0,0,0) to
    // (1,1,1) both are 2, and cell (1,0,1) has index (1 * 2 + 0) * 2 + 1 = 5.
    const std::int32_t ny = old.last[1] - old.first[1] + 1, nz = old.last[2] - old.first[2] + 1;
    k = 0;
    ForEachCell(first, last, [&](std::int32_t x, std::int32_t y, std::int32_t z) {
        const std::uint64_t key = Pack(x, y, z);
        std::uint32_t record = kEmpty;
        if (!Within(old.first, old.last, x, y, z)) {
            record = AddToCell(key, id);
        } else if (old.recordsKnown) {
            record = old.records[static_cast<std::size_t>(
                ((x - old.first[0]) * ny + (y - old.first[1])) * nz + (z - old.first[2]))];
        } else {
            record = FindRecord(key);
        }
        if (b.recordsKnown) b.records[k++] = record;
    });
}

void IncrementalGrid::Unbin(std::uint32_t id) {
    const Box& b = boxes_[id];
    ForEachRecord(b, [&](std::uint64_t, std::uint32_t record) {
        if (record != kEmpty) RemoveFromRecord(record, id);
    });
}

// Fills the gap with the last entry and tells that box its new position: taking 4 out of {4, 7, 9}
// leaves {9, 7}, with 9 at position 0.
void IncrementalGrid::UnlistLoose(std::uint32_t id) {
    const std::uint32_t pos = boxes_[id].loosePos;
    loose_[pos] = loose_.back();
    boxes_[loose_[pos]].loosePos = pos;
    loose_.pop_back();
}

std::uint32_t IncrementalGrid::AddToCell(std::uint64_t key, std::uint32_t id) {
    std::uint32_t record = FindRecord(key);
    if (record == kEmpty) {
        record = InsertRecord(key);
    } else if (records_[record].members.empty()) {
        --emptyCells_;
    }
    records_[record].members.push_back(id);
    return record;
}

// Dropping the empty cells here never frees a record a box still lists: its cells are not empty.
void IncrementalGrid::RemoveFromRecord(std::uint32_t record, std::uint32_t id) {
    CellMembers& members = records_[record].members;
    if (!members.Remove(id)) return;
    // An emptied cell stays listed, as boxes often come back to it; past a bound they all go.
    if (members.empty() && ++emptyCells_ > kMaxEmptyCells) DropEmptyCells();
}

void IncrementalGrid::DropEmptyCells() {
    // Free records keep their old key, so being empty is not enough: a record is listed only if
    // looking up its key leads back to it.
    for (std::uint32_t r = 0; r < records_.size(); ++r)
        if (records_[r].members.empty() && FindRecord(records_[r].key) == r) EraseRecord(records_[r].key);
    emptyCells_ = 0;
}

// --- The cell table ---

std::uint32_t IncrementalGrid::FindSlot(std::uint64_t key) const {
    // Needs a non-empty table. Its size is 64 or a doubling of it, so the mask wraps the probe,
    // and InsertRecord keeps at least half the slots empty, so the search ends.
    const std::uint32_t mask = static_cast<std::uint32_t>(table_.size()) - 1;
    for (std::uint32_t s = HashOf(key) & mask;; s = (s + 1) & mask)
        if (table_[s] == kEmpty || records_[table_[s]].key == key) return s;
}

std::uint32_t IncrementalGrid::FindRecord(std::uint64_t key) const {
    if (table_.empty()) return kEmpty;
    return table_[FindSlot(key)];
}

std::uint32_t IncrementalGrid::InsertRecord(std::uint64_t key) {
    // With 64 slots the 33rd cell triggers growth, as 33 * 2 exceeds 64; an empty table grows at
    // the first insertion.
    if ((tableUsed_ + 1) * 2 > table_.size()) GrowTable();
    std::uint32_t record = 0;
    if (freeRecords_.empty()) {
        record = static_cast<std::uint32_t>(records_.size());
        records_.emplace_back();
    } else {
        record = freeRecords_.back();
        freeRecords_.pop_back();
    }
    records_[record].key = key;
    table_[FindSlot(key)] = record;
    ++tableUsed_;
    return record;
}

// Linear probing without tombstones: entries after the hole that hash at or before it move up.
void IncrementalGrid::EraseRecord(std::uint64_t key) {
    const std::uint32_t mask = static_cast<std::uint32_t>(table_.size()) - 1;
    std::uint32_t hole = FindSlot(key);
    freeRecords_.push_back(table_[hole]);
    table_[hole] = kEmpty;
    --tableUsed_;
    for (std::uint32_t s = (hole + 1) & mask; table_[s] != kEmpty; s = (s + 1) & mask) {
        // With 64 slots, hole 62 and s at 1, the run is 63, 0, 1. An entry whose home is 63 stays,
        // but one whose home is 62 must move, or its search would stop at the hole.
        const std::uint32_t home = HashOf(records_[table_[s]].key) & mask;
        // The entry may fill the hole when its home is not in the run (hole, s].
        const bool homeInRun = hole <= s ? (home > hole && home <= s) : (home > hole || home <= s);
        if (homeInRun) continue;
        table_[hole] = table_[s];
        table_[s] = kEmpty;
        hole = s;
    }
}

void IncrementalGrid::GrowTable() {
    std::vector<std::uint32_t> old;
    old.swap(table_);
    table_.assign(old.empty() ? 64 : old.size() * 2, kEmpty);
    for (std::uint32_t record : old)
        if (record != kEmpty) table_[FindSlot(records_[record].key)] = record;
}

}  // namespace engine
