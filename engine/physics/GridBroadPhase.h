#pragma once
// The broad phase of the overlap step: a uniform grid hashed into buckets, rebuilt from the
// boxes at each call. Each box goes into the cells it spans; boxes sharing a cell are tested,
// and a pair is reported only from the first cell both span, so it is reported once. Boxes
// that span too many cells (or have non-finite corners) are kept aside and tested against all
// others. The work grows with the number of boxes and of nearby pairs, not with n squared.

#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/math/Bounds.h"

namespace engine {

class GridBroadPhase {
public:
    // A candidate pair: two indices into the boxes given to FindPairs, first < second.
    using Pair = std::pair<std::uint32_t, std::uint32_t>;

    // Edge length of a grid cell; zero or less picks it from the boxes at each call.
    void SetCellSize(float size) { cellSize_ = size; }
    float cellSize() const { return cellSize_; }
    // The cell size the last FindPairs used.
    float lastCellSize() const { return usedCellSize_; }

    // Replaces `out` with every pair of intersecting boxes, in a deterministic order.
    void FindPairs(std::span<const Bounds> boxes, std::vector<Pair>& out);

    // The cell edge picked for these boxes: twice their median edge (1 when there are none).
    // `scratch` is working space.
    static float CellSizeFor(std::span<const Bounds> boxes, std::vector<float>& scratch);

private:
    using Cell = std::array<std::int32_t, 3>;
    struct Entry {
        std::uint64_t cell;  // the three cell coordinates packed (see PackCell)
        std::uint32_t box;
    };

    void BuildEntries(std::span<const Bounds> boxes);
    void SortIntoBuckets();
    void PairsInBuckets(std::span<const Bounds> boxes, std::vector<Pair>& out) const;
    void PairsOfLoose(std::span<const Bounds> boxes, std::vector<Pair>& out) const;

    std::uint32_t BucketOf(std::uint64_t cell) const;

    float cellSize_ = 0.0f;
    int bucketBits_ = 4;
    float usedCellSize_ = 0.0f;
    std::vector<Cell> firstCell_;  // per box: its lowest cell
    std::vector<bool> loose_;      // per box: kept aside from the grid
    std::vector<std::uint32_t> looseList_;
    std::vector<Entry> entries_;
    std::vector<Entry> sorted_;
    std::vector<std::uint32_t> bucketStart_;
    std::vector<std::uint32_t> cursor_;
    std::vector<float> scratch_;
};

}  // namespace engine
