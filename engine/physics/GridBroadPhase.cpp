/*
 * Finds intersecting box pairs by writing one entry per box and spanned cell, grouping the entries
 * by hashed cell, and comparing boxes only within a group. Boxes unsuited to the grid go through a
 * separate pass against all the others. The stages run in a fixed order, since each reads member
 * arrays the previous one filled; those arrays are kept between calls so their storage is reused.
 * Grid pairs come out in bucket order, followed by the pairs of loose boxes, so the output is not
 * sorted by index.
 */
#include "engine/physics/GridBroadPhase.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A box spanning more cells than this is tested against everything instead.
constexpr std::int64_t kMaxCellsPerBox = 64;
// Cell coordinates are packed into 21 bits each; boxes reaching further out are kept aside.
constexpr int kAxisBits = 21;
constexpr std::int64_t kAxisBias = std::int64_t{1} << (kAxisBits - 1);
constexpr double kMaxCellCoord = static_cast<double>(kAxisBias - 1);

bool Finite(const Bounds& b) {
    return std::isfinite(b.center.x) && std::isfinite(b.center.y) && std::isfinite(b.center.z) &&
           std::isfinite(b.extents.x) && std::isfinite(b.extents.y) && std::isfinite(b.extents.z);
}

// The bias makes negative coordinates non-negative before packing. Accepted coordinates lie within
// ±1048574, so the biased values run from 2 to 2097150 and fit 21 bits without spilling into the
// next axis.
std::uint64_t PackCell(std::int64_t x, std::int64_t y, std::int64_t z) {
    return static_cast<std::uint64_t>(x + kAxisBias) | (static_cast<std::uint64_t>(y + kAxisBias) << kAxisBits) |
           (static_cast<std::uint64_t>(z + kAxisBias) << (2 * kAxisBits));
}

}  // namespace

void GridBroadPhase::FindPairs(std::span<const Bounds> boxes, std::vector<Pair>& out) {
    out.clear();
    usedCellSize_ = cellSize_ > 0.0f ? cellSize_ : CellSizeFor(boxes, scratch_);
    BuildEntries(boxes);
    SortIntoBuckets();
    PairsInBuckets(boxes, out);
    PairsOfLoose(boxes, out);
}

// Twice the median box edge: most boxes then span one or two cells per axis. The median keeps
// a few huge boxes (floors, zones) from making the cells huge for everyone.
float GridBroadPhase::CellSizeFor(std::span<const Bounds> boxes, std::vector<float>& scratch) {
    scratch.clear();
    for (const Bounds& b : boxes)
        if (Finite(b)) scratch.push_back(2.0f * std::max({b.extents.x, b.extents.y, b.extents.z}));
    if (scratch.empty()) return 1.0f;
    // The upper median of the longest edges: for 1, 1, 2 and 50 it is 2, which gives cells of 4.
    auto mid = scratch.begin() + static_cast<std::ptrdiff_t>(scratch.size() / 2);
    std::nth_element(scratch.begin(), mid, scratch.end());
    // Boxes that are points or nearly so would give a cell size near zero, and the division by it
    // would push coordinates out of range.
    return *mid > 1e-4f ? 2.0f * *mid : 1.0f;
}

void GridBroadPhase::BuildEntries(std::span<const Bounds> boxes) {
    const double inv = 1.0 / static_cast<double>(usedCellSize_);
    firstCell_.assign(boxes.size(), Cell{});
    loose_.assign(boxes.size(), false);
    looseList_.clear();
    entries_.clear();
    for (std::uint32_t i = 0; i < boxes.size(); ++i) {
        const Vector3 lo = boxes[i].min(), hi = boxes[i].max();
        // Floor, not truncation, keeps cells even across zero: with cells of 2, a box from -1 to 3
        // spans cells -1 to 1.
        double l[3] = {std::floor(lo.x * inv), std::floor(lo.y * inv), std::floor(lo.z * inv)};
        double h[3] = {std::floor(hi.x * inv), std::floor(hi.y * inv), std::floor(hi.z * inv)};
        bool inGrid = Finite(boxes[i]);
        // Besides the range, this rejects boxes whose minimum cell lies above their maximum, as
        // negative extents can produce.
        for (int a = 0; inGrid && a < 3; ++a)
            inGrid = l[a] <= h[a] && std::fabs(l[a]) < kMaxCellCoord && std::fabs(h[a]) < kMaxCellCoord;
        if (inGrid) {
            // Counted in double, where the product of three large spans cannot overflow. A 4 by 4
            // by 4 span just passes; 5 by 4 by 4 makes 80 and goes loose.
            const double cells = (h[0] - l[0] + 1) * (h[1] - l[1] + 1) * (h[2] - l[2] + 1);
            inGrid = cells <= static_cast<double>(kMaxCellsPerBox);
        }
        if (!inGrid) {
            loose_[i] = true;
            looseList_.push_back(i);
            continue;
        }
        // Converted only after the checks above, because casting a NaN or out-of-range double to
        // an integer is undefined.
        const Cell first{static_cast<std::int32_t>(l[0]), static_cast<std::int32_t>(l[1]),
                         static_cast<std::int32_t>(l[2])};
        firstCell_[i] = first;
        const Cell last{static_cast<std::int32_t>(h[0]), static_cast<std::int32_t>(h[1]),
                        static_cast<std::int32_t>(h[2])};
        for (std::int32_t x = first[0]; x <= last[0]; ++x)
            for (std::int32_t y = first[1]; y <= last[1]; ++y)
                for (std::int32_t z = first[2]; z <= last[2]; ++z) entries_.push_back({PackCell(x, y, z), i});
    }
}

std::uint32_t GridBroadPhase::BucketOf(std::uint64_t cell) const {
    // Multiplicative hashing: the top bits of the product choose the bucket. At least 4 bits are
    // in use, so the shift stays below 64.
    return static_cast<std::uint32_t>((cell * 0x9E3779B97F4A7C15ull) >> (64 - bucketBits_));
}

// A counting sort by bucket: linear, and stable, so the order stays deterministic.
void GridBroadPhase::SortIntoBuckets() {
    bucketBits_ = 4;
    while ((std::size_t{1} << bucketBits_) < entries_.size()) ++bucketBits_;
    const std::size_t buckets = std::size_t{1} << bucketBits_;
    bucketStart_.assign(buckets + 1, 0);
    // Counts go one slot up so that the running sum turns them into start offsets: bucket counts
    // 2, 0, 3 become 0, 2, 2, 5.
    for (const Entry& e : entries_) ++bucketStart_[BucketOf(e.cell) + 1];
    for (std::size_t b = 1; b <= buckets; ++b) bucketStart_[b] += bucketStart_[b - 1];
    sorted_.resize(entries_.size());
    // The write positions advance in a copy, since PairsInBuckets still needs the original starts
    // as bucket bounds.
    cursor_.assign(bucketStart_.begin(), bucketStart_.end() - 1);
    for (const Entry& e : entries_) sorted_[cursor_[BucketOf(e.cell)]++] = e;
}

void GridBroadPhase::PairsInBuckets(std::span<const Bounds> boxes, std::vector<Pair>& out) const {
    for (std::size_t b = 0; b + 1 < bucketStart_.size(); ++b) {
        const std::uint32_t end = bucketStart_[b + 1];
        for (std::uint32_t i = bucketStart_[b]; i + 1 < end; ++i) {
            const Entry& ei = sorted_[i];
            const Cell& fi = firstCell_[ei.box];
            for (std::uint32_t j = i + 1; j < end; ++j) {
                const Entry& ej = sorted_[j];
                if (ei.cell != ej.cell) continue;  // another cell hashed into this bucket
                // The highest of the two first cells on each axis is the lowest cell both boxes
                // share. If one spans x 0 to 2 and the other 1 to 3, they meet in cells 1 and 2,
                // but only cell 1 reports them.
                const Cell& fj = firstCell_[ej.box];
                // Reported from the first cell both boxes span only.
                if (PackCell(std::max(fi[0], fj[0]), std::max(fi[1], fj[1]), std::max(fi[2], fj[2])) != ei.cell)
                    continue;
                if (!boxes[ei.box].Intersects(boxes[ej.box])) continue;
                out.emplace_back(std::min(ei.box, ej.box), std::max(ei.box, ej.box));
            }
        }
    }
}

void GridBroadPhase::PairsOfLoose(std::span<const Bounds> boxes, std::vector<Pair>& out) const {
    for (std::uint32_t l : looseList_)
        for (std::uint32_t i = 0; i < boxes.size(); ++i) {
            // With boxes 2 and 5 both loose, the pair is tested when l is 2 and skipped when l is
            // 5. A box in the grid is never skipped, as no other pass compares it with a loose
            // one.
            if (i == l || (loose_[i] && i < l)) continue;  // two loose boxes: once
            if (boxes[l].Intersects(boxes[i])) out.emplace_back(std::min(l, i), std::max(l, i));
        }
}

}  // namespace engine
