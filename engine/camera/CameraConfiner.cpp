#include "engine/camera/CameraConfiner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// The x and z spans of a footprint.
struct FloorSpan {
    float minX = std::numeric_limits<float>::max(), maxX = std::numeric_limits<float>::lowest();
    float minZ = std::numeric_limits<float>::max(), maxZ = std::numeric_limits<float>::lowest();
    void Add(Vector3 p) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
    }
};

// Where a ray meets the plane y = floorY ahead of its origin, if it does.
std::optional<Vector3> HitFloor(Vector3 origin, Vector3 direction, float floorY) {
    if (direction.y > -1e-6f) return std::nullopt;
    const float t = (floorY - origin.y) / direction.y;
    if (t <= 0.0f) return std::nullopt;
    return origin + direction * t;
}

// The footprint's spans, or nothing when an edge ray misses the floor.
std::optional<FloorSpan> Footprint(Vector3 position, Quaternion rotation, const ViewLens& lens, float floorY) {
    const Vector3 forward = rotation * Vector3::forward(), up = rotation * Vector3::up(),
                  right = rotation * Vector3::right();
    const float halfHeight =
        lens.orthographic ? lens.orthographicSize : std::tan(lens.fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float halfWidth = halfHeight * lens.aspect;
    static constexpr std::array<std::array<float, 2>, 4> kEdgeMiddles{{{0, 1}, {0, -1}, {1, 0}, {-1, 0}}};
    FloorSpan span;
    for (const auto& [sx, sy] : kEdgeMiddles) {
        const Vector3 across = right * (sx * halfWidth) + up * (sy * halfHeight);
        const auto hit = lens.orthographic ? HitFloor(position + across, forward, floorY)
                                           : HitFloor(position, forward + across, floorY);
        if (!hit) return std::nullopt;
        span.Add(*hit);
    }
    return span;
}

// How far to move a span [lo, hi] so it lies inside [boxLo, boxHi]. A span wider than the box
// overhangs it; the overhang is shared out by where the camera's own coordinate `c` stands
// along the span: behind the near end it all goes to the far side, over the middle it is split.
float ShiftInto(float lo, float hi, float boxLo, float boxHi, float c) {
    if (hi - lo > boxHi - boxLo) return Mathf::Lerp(boxLo - lo, boxHi - hi, (c - lo) / (hi - lo));
    if (lo < boxLo) return boxLo - lo;
    if (hi > boxHi) return boxHi - hi;
    return 0.0f;
}

}  // namespace

Bounds CameraConfiner::WorldBox() const {
    const Vector3 scale = transform().lossyScale();
    const Vector3 worldSize{std::abs(size.x * scale.x), std::abs(size.y * scale.y), std::abs(size.z * scale.z)};
    return Bounds::FromCenterSize(transform().position() + Vector3::Scale(center, scale), worldSize);
}

Vector3 CameraConfiner::Confine(Vector3 position, Quaternion rotation, const ViewLens& lens) const {
    const Bounds box = WorldBox();
    const auto span = Footprint(position, rotation, lens, box.min().y);
    if (!span) return position;
    position.x += ShiftInto(span->minX, span->maxX, box.min().x, box.max().x, position.x);
    position.z += ShiftInto(span->minZ, span->maxZ, box.min().z, box.max().z, position.z);
    return position;
}

}  // namespace engine
