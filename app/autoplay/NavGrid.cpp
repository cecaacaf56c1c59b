#include "app/autoplay/NavGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace app {
namespace {
// Extra cost of a step through a trigger volume: a detour of a few cells is preferred.
constexpr float kCostlyStep = 12.0f;
// Near the ends of a path, trigger cells do not count against a straight line: the start is
// where the character stands and the goal is the pad it is heading into.
constexpr float kEndRadius = 0.8f;
}  // namespace

NavGrid::NavGrid(engine::Vector2 min, engine::Vector2 max, float cell)
    : min_(min),
      cell_(cell),
      width_(std::max(1, static_cast<int>(std::ceil((max.x - min.x) / cell)))),
      depth_(std::max(1, static_cast<int>(std::ceil((max.y - min.y) / cell)))),
      cells_(static_cast<std::size_t>(width_ * depth_), Cell::Free) {}

void NavGrid::Block(const engine::Bounds& box, float margin) {
    const engine::Vector3 lo = box.min(), hi = box.max();
    for (int i = 0; i < width_ * depth_; ++i) {
        const engine::Vector2 c = CentreOf(i);
        if (c.x >= lo.x - margin && c.x <= hi.x + margin && c.y >= lo.z - margin && c.y <= hi.z + margin)
            cells_[i] = Cell::Blocked;
    }
}

void NavGrid::MarkCostly(const engine::Bounds& box) {
    const engine::Vector3 lo = box.min(), hi = box.max();
    for (int i = 0; i < width_ * depth_; ++i) {
        const engine::Vector2 c = CentreOf(i);
        if (cells_[i] == Cell::Free && c.x >= lo.x && c.x <= hi.x && c.y >= lo.z && c.y <= hi.z)
            cells_[i] = Cell::Costly;
    }
}

bool NavGrid::CellOf(engine::Vector2 p, int& cx, int& cz) const {
    cx = static_cast<int>(std::floor((p.x - min_.x) / cell_));
    cz = static_cast<int>(std::floor((p.y - min_.y) / cell_));
    return cx >= 0 && cz >= 0 && cx < width_ && cz < depth_;
}

engine::Vector2 NavGrid::CentreOf(int index) const {
    return {min_.x + (static_cast<float>(index % width_) + 0.5f) * cell_,
            min_.y + (static_cast<float>(index / width_) + 0.5f) * cell_};
}

int NavGrid::NearestOpen(int index) const {
    if (cells_[index] != Cell::Blocked) return index;
    const int ix = index % width_, iz = index / width_;
    for (int ring = 1; ring < std::max(width_, depth_); ++ring) {
        int best = -1;
        float bestDistance = std::numeric_limits<float>::infinity();
        for (int dz = -ring; dz <= ring; ++dz)
            for (int dx = -ring; dx <= ring; ++dx) {
                if (std::max(std::abs(dx), std::abs(dz)) != ring) continue;
                const int x = ix + dx, z = iz + dz;
                if (x < 0 || z < 0 || x >= width_ || z >= depth_ || cells_[Index(x, z)] == Cell::Blocked) continue;
                const float d = static_cast<float>(dx * dx + dz * dz);
                if (d < bestDistance) bestDistance = d, best = Index(x, z);
            }
        if (best >= 0) return best;
    }
    return -1;
}

bool NavGrid::IsBlocked(engine::Vector2 point) const {
    int cx = 0, cz = 0;
    return !CellOf(point, cx, cz) || cells_[Index(cx, cz)] == Cell::Blocked;
}

std::vector<engine::Vector2> NavGrid::FindPath(engine::Vector2 from, engine::Vector2 to) const {
    int sx = 0, sz = 0, gx = 0, gz = 0;
    if (!CellOf(from, sx, sz) || !CellOf(to, gx, gz)) return {};
    // A character brushing past an obstacle stands on a cell the margin blocks; a pad by a wall
    // may lie in one. Both ends move to the nearest open cell.
    const int start = NearestOpen(Index(sx, sz)), goal = NearestOpen(Index(gx, gz));
    if (start < 0 || goal < 0) return {};
    const std::vector<int> cells = Search(start, goal);
    if (cells.empty()) return {};
    std::vector<engine::Vector2> path = Straighten(cells, start, goal);
    // A goal on a blocked cell cannot be reached: the way ends beside it.
    path.push_back(goal == Index(gx, gz) ? to : CentreOf(goal));
    return path;
}

// A* over 8 neighbours; start and goal are free whatever they are marked.
std::vector<int> NavGrid::Search(int start, int goal) const {
    const std::size_t n = cells_.size();
    std::vector<float> cost(n, std::numeric_limits<float>::infinity());
    std::vector<int> from(n, -1);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    const engine::Vector2 target = CentreOf(goal);
    const auto estimate = [&](int i) { return (CentreOf(i) - target).magnitude() / cell_; };
    cost[start] = 0.0f;
    open.push({estimate(start), start});
    while (!open.empty()) {
        const auto [priority, at] = open.top();
        open.pop();
        if (at == goal) break;
        if (priority - estimate(at) > cost[at] + 1e-4f) continue;  // a stale entry
        const int ax = at % width_, az = at / width_;
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = ax + dx, nz = az + dz;
                if ((dx == 0 && dz == 0) || nx < 0 || nz < 0 || nx >= width_ || nz >= depth_) continue;
                const int next = Index(nx, nz);
                const Cell kind = next == goal ? Cell::Free : cells_[next];
                if (kind == Cell::Blocked) continue;
                // No corner cutting past a blocked cell.
                if (dx != 0 && dz != 0 &&
                    (cells_[Index(ax + dx, az)] == Cell::Blocked || cells_[Index(ax, az + dz)] == Cell::Blocked))
                    continue;
                const float step = (dx != 0 && dz != 0 ? 1.41421f : 1.0f) * (kind == Cell::Costly ? kCostlyStep : 1.0f);
                if (cost[at] + step >= cost[next]) continue;
                cost[next] = cost[at] + step;
                from[next] = at;
                open.push({cost[next] + estimate(next), next});
            }
    }
    if (from[goal] < 0 && goal != start) return {};
    std::vector<int> cells;
    for (int at = goal; at != -1; at = from[at]) cells.push_back(at);
    return cells;
}

bool NavGrid::ClearLine(int a, int b, int start, int goal) const {
    const engine::Vector2 pa = CentreOf(a), pb = CentreOf(b);
    const engine::Vector2 ps = CentreOf(start), pg = CentreOf(goal);
    const float length = (pb - pa).magnitude();
    const int steps = std::max(1, static_cast<int>(std::ceil(length / (cell_ * 0.5f))));
    for (int i = 0; i <= steps; ++i) {
        const engine::Vector2 p = pa + (pb - pa) * (static_cast<float>(i) / static_cast<float>(steps));
        int cx = 0, cz = 0;
        if (!CellOf(p, cx, cz)) return false;
        const Cell kind = cells_[Index(cx, cz)];
        if (kind == Cell::Blocked) return false;
        if (kind == Cell::Costly && (p - ps).magnitude() > kEndRadius && (p - pg).magnitude() > kEndRadius)
            return false;
    }
    return true;
}

// Keeps only the cells where the way has to turn: from each kept cell, the farthest cell along
// the way still reachable in a straight line.
std::vector<engine::Vector2> NavGrid::Straighten(const std::vector<int>& cells, int start, int goal) const {
    // `cells` runs from the goal back to the start.
    std::vector<int> way(cells.rbegin(), cells.rend());
    std::vector<engine::Vector2> points;
    std::size_t at = 0;
    while (at + 1 < way.size()) {
        std::size_t next = at + 1;
        for (std::size_t probe = way.size() - 1; probe > at + 1; --probe)
            if (ClearLine(way[at], way[probe], start, goal)) {
                next = probe;
                break;
            }
        if (next + 1 < way.size()) points.push_back(CentreOf(way[next]));
        at = next;
    }
    return points;
}

}  // namespace app
