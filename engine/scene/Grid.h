#pragma once
// A grid of cells in an object's local space: cell size, the gap between cells and the order in
// which the grid's axes map onto the local axes.

#include <array>

#include "engine/assets/EnumNames.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "engine/scene/Component.h"

namespace engine {

class Grid : public Component {
public:
    // Which local axis each grid axis runs along: XZY lays grid y along local z, and so on.
    enum class CellSwizzle { XYZ = 0, XZY = 1, YXZ = 2, YZX = 3, ZXY = 4, ZYX = 5 };
    friend constexpr auto EnumNames(CellSwizzle) {
        using S = CellSwizzle;
        return std::array{EnumName{"XYZ", S::XYZ}, EnumName{"XZY", S::XZY}, EnumName{"YXZ", S::YXZ},
                          EnumName{"YZX", S::YZX}, EnumName{"ZXY", S::ZXY}, EnumName{"ZYX", S::ZYX}};
    }

    Vector3 cellSize{1, 1, 1};
    Vector3 cellGap{0, 0, 0};
    CellSwizzle cellSwizzle = CellSwizzle::XYZ;

    // The local position of a cell's corner.
    Vector3 CellToLocal(const Vector3Int& cell) const;
    // The local position of a cell's centre.
    Vector3 GetCellCenterLocal(const Vector3Int& cell) const;
    // Grid axes to local axes.
    static Vector3 Swizzle(CellSwizzle order, const Vector3& v);

    static void Describe(auto& type) {
        type.Field("cellSize", &Grid::cellSize);
        type.Field("cellGap", &Grid::cellGap);
        type.Field("cellSwizzle", &Grid::cellSwizzle);
    }
};

}  // namespace engine
