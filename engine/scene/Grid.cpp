/*
 * Scales cell indices by size plus gap along the grid axes, then reorders the result onto the
 * local axes.
 */
#include "engine/scene/Grid.h"

namespace engine {

Vector3 Grid::Swizzle(CellSwizzle order, const Vector3& v) {
    switch (order) {
        case CellSwizzle::XYZ: return v;
        case CellSwizzle::XZY: return {v.x, v.z, v.y};
        case CellSwizzle::YXZ: return {v.y, v.x, v.z};
        // Grid x lands on local y, so (1, 2, 3) becomes (3, 1, 2).
        case CellSwizzle::YZX: return {v.z, v.x, v.y};
        case CellSwizzle::ZXY: return {v.y, v.z, v.x};
        case CellSwizzle::ZYX: return {v.z, v.y, v.x};
    }
    return v;
}

Vector3 Grid::CellToLocal(const Vector3Int& cell) const {
    const Vector3 pitch = cellSize + cellGap;
    return Swizzle(cellSwizzle, Vector3{cell.x * pitch.x, cell.y * pitch.y, cell.z * pitch.z});
}

Vector3 Grid::GetCellCenterLocal(const Vector3Int& cell) const {
    // Half of cellSize without the gap: size 1 and gap 0.5 put cell 2 at 3 and its centre at 3.5.
    return CellToLocal(cell) + Swizzle(cellSwizzle, cellSize * 0.5f);
}

}  // namespace engine
