#pragma once
// A walking map of the floor for the autoplay player: a grid of square cells over the floor,
// each free, blocked (a solid collider the character cannot walk through, widened by its body)
// or costly (inside a trigger volume, where walking by has side effects: a pad loads or sells,
// an area is bought). Paths avoid costly cells where they can and are straightened afterwards.

#include <cstdint>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"

namespace app {

class NavGrid {
public:
    // An empty grid over the floor rectangle [min, max] (x, z) with square cells of `cell`.
    NavGrid(engine::Vector2 min, engine::Vector2 max, float cell);

    // Marks the cells whose centre lies within `margin` of the box (in x and z) as blocked.
    void Block(const engine::Bounds& box, float margin);
    // Marks the cells whose centre lies inside the box as costly (unless blocked).
    void MarkCostly(const engine::Bounds& box);

    // The way from `from` to `to` as points to walk through, ending at `to`; empty when no way
    // leads there. Start and goal cells count as free, so a character standing in a pad or
    // heading into one still finds its way.
    std::vector<engine::Vector2> FindPath(engine::Vector2 from, engine::Vector2 to) const;

    // Whether the point lies on a blocked cell (off the grid counts as blocked).
    bool IsBlocked(engine::Vector2 point) const;

private:
    enum class Cell : std::uint8_t { Free, Costly, Blocked };

    int Index(int cx, int cz) const { return cz * width_ + cx; }
    bool CellOf(engine::Vector2 p, int& cx, int& cz) const;
    engine::Vector2 CentreOf(int index) const;
    // `index`, or the nearest cell that is not blocked; -1 when every cell is.
    int NearestOpen(int index) const;
    // The cell indices of the cheapest way, goal first.
    std::vector<int> Search(int start, int goal) const;
    // Whether a straight walk between the two cells crosses nothing blocked or costly.
    bool ClearLine(int a, int b, int start, int goal) const;
    std::vector<engine::Vector2> Straighten(const std::vector<int>& cells, int start, int goal) const;

    engine::Vector2 min_;
    float cell_;
    int width_;
    int depth_;
    std::vector<Cell> cells_;
};

}  // namespace app
