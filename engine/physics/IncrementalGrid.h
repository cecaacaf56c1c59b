#pragma once
// The broad phase the physics world keeps between steps: a uniform grid of cells, hashed, in
// which each box stays put until it is placed again. A step re-bins only the boxes that moved
// and asks for the neighbours of those alone, so boxes that stand still cost nothing here.
//
// Boxes are named by small integer ids (the world's collider slots). A box that spans too many
// cells, or has non-finite or far-away corners, is kept aside ("loose") and is a neighbour of
// every box. Moving a box to cells it already occupies touches no cell.
//
// A box spanning a few cells keeps the indices of their records, so visiting or leaving them
// needs no hash lookup (records of cells that hold a box are never freed); a cell keeps its
// first few members in its record.

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/physics/CellMembers.h"

namespace engine {

class IncrementalGrid {
public:
    // Empties the grid and sets the cell edge (values too small count as 1).
    void Reset(float cellSize);
    // The cell edge in use.
    float cellSize() const { return cellSize_; }

    // Puts box `id` where `box` is, taking it out of the cells it no longer spans.
    void Place(std::uint32_t id, const Bounds& box);
    // Takes box `id` out of the grid (nothing happens when it is not in).
    void Erase(std::uint32_t id);
    // Box `from` is called `to` from now on; `to` must not be in the grid.
    void Rename(std::uint32_t from, std::uint32_t to);
    // True when box `id` is in the grid.
    bool Holds(std::uint32_t id) const { return id < boxes_.size() && boxes_[id].state != State::Out; }

    // Calls `visit(other)` once for each other box in the grid that shares a cell with box `id`,
    // or is loose; every box in the grid when `id` itself is loose. Boxes found share cells but
    // need not intersect. `visit` must not change the grid.
    template <class Visit>
    void ForEachNear(std::uint32_t id, Visit&& visit) const;

private:
    using Cell = std::array<std::int32_t, 3>;
    enum class State : std::uint8_t { Out, Binned, Loose };
    static constexpr std::uint32_t kKnownCells = 8;
    struct Box {
        State state = State::Out;
        bool recordsKnown = false;   // spans at most kKnownCells cells: `records` holds them
        Cell first{};                // lowest cell spanned (binned boxes)
        Cell last{};                 // highest cell spanned (binned boxes)
        std::uint32_t loosePos = 0;  // index in loose_ (loose boxes)
        // The records of the cells spanned, in ForEachCell order (while recordsKnown).
        std::array<std::uint32_t, kKnownCells> records{};
    };
    struct alignas(64) CellRecord {
        std::uint64_t key = 0;
        CellMembers members;
    };

    bool CellsOf(const Bounds& box, Cell& first, Cell& last) const;
    void Unbin(std::uint32_t id);
    void Rebin(std::uint32_t id, const Cell& first, const Cell& last);
    void DropEmptyCells();
    void Bin(std::uint32_t id);
    std::uint32_t AddToCell(std::uint64_t key, std::uint32_t id);
    void RemoveFromRecord(std::uint32_t record, std::uint32_t id);
    void UnlistLoose(std::uint32_t id);
    void GrowBoxes(std::uint32_t id);
    // Calls f(key, record) for each cell box `id` spans (record kEmpty for a cell not listed).
    template <class F>
    void ForEachRecord(const Box& b, F&& f) const;

    // The cell table: open addressing with linear probing over record indices.
    std::uint32_t FindSlot(std::uint64_t key) const;
    std::uint32_t FindRecord(std::uint64_t key) const;
    std::uint32_t InsertRecord(std::uint64_t key);
    void EraseRecord(std::uint64_t key);
    void GrowTable();

    template <class F>
    static void ForEachCell(const Cell& first, const Cell& last, F&& f);
    static std::uint32_t CellCount(const Cell& first, const Cell& last);

    static std::uint64_t Pack(std::int32_t x, std::int32_t y, std::int32_t z);
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;

    float cellSize_ = 1.0f;
    double inverse_ = 1.0;
    std::vector<Box> boxes_;  // per id
    // Per id, the last query of a box spanning several cells that met it: each neighbour is
    // visited once without reading its cells.
    mutable std::vector<std::uint32_t> seenIn_;
    mutable std::uint32_t query_ = 0;
    std::vector<std::uint32_t> loose_;  // ids of the loose boxes
    std::vector<CellRecord> records_;   // cells, in use or free
    std::vector<std::uint32_t> freeRecords_;
    std::vector<std::uint32_t> table_;  // record index per table slot, kEmpty when free
    std::uint32_t tableUsed_ = 0;
    std::uint32_t emptyCells_ = 0;  // listed cells with no members
    static constexpr std::uint32_t kMaxEmptyCells = 4096;
};

template <class F>
void IncrementalGrid::ForEachCell(const Cell& first, const Cell& last, F&& f) {
    for (std::int32_t x = first[0]; x <= last[0]; ++x)
        for (std::int32_t y = first[1]; y <= last[1]; ++y)
            for (std::int32_t z = first[2]; z <= last[2]; ++z) f(x, y, z);
}

template <class F>
void IncrementalGrid::ForEachRecord(const Box& b, F&& f) const {
    std::uint32_t k = 0;
    ForEachCell(b.first, b.last, [&](std::int32_t x, std::int32_t y, std::int32_t z) {
        const std::uint64_t key = Pack(x, y, z);
        f(key, b.recordsKnown ? b.records[k++] : FindRecord(key));
    });
}

template <class Visit>
void IncrementalGrid::ForEachNear(std::uint32_t id, Visit&& visit) const {
    const Box& self = boxes_[id];
    if (self.state == State::Out) return;
    if (self.state == State::Loose) {
        for (std::uint32_t other = 0; other < boxes_.size(); ++other)
            if (other != id && boxes_[other].state != State::Out) visit(other);
        return;
    }
    if (self.first == self.last) {
        // One cell: each member is met once.
        const std::uint32_t record =
            self.recordsKnown ? self.records[0] : FindRecord(Pack(self.first[0], self.first[1], self.first[2]));
        if (record != kEmpty)
            records_[record].members.ForEach([&](std::uint32_t other) {
                if (other != id) visit(other);
            });
    } else {
        if (++query_ == 0) {
            std::fill(seenIn_.begin(), seenIn_.end(), 0u);
            query_ = 1;
        }
        ForEachRecord(self, [&](std::uint64_t, std::uint32_t record) {
            if (record == kEmpty) return;
            records_[record].members.ForEach([&](std::uint32_t other) {
                if (other == id || seenIn_[other] == query_) return;
                seenIn_[other] = query_;
                visit(other);
            });
        });
    }
    for (std::uint32_t other : loose_) visit(other);
}

}  // namespace engine
