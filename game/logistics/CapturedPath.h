#pragma once
// A waypoint path read once and prepared for sampling many items: each segment keeps its start,
// its offset to the end and whether it turns, so a straight stretch costs a multiply-add and a
// copy per item. Every segment takes an equal share of the progress whatever its length;
// rotations are interpolated linearly and normalized, the short way round.

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "game/logistics/PathPose.h"

namespace Corvanith::GameName {

class CapturedPath {
public:
    // Prepares the path through these poses (none: an empty path).
    void Build(const std::vector<PathPose>& poses) {
        _segments.clear();
        _empty = poses.empty();
        if (_empty) return;
        _end = poses.back();
        for (std::size_t i = 1; i < poses.size(); ++i) {
            const PathPose& a = poses[i - 1];
            const PathPose& b = poses[i];
            _segments.push_back(
                Segment{a.position, b.position - a.position, a.rotation, b.rotation, !(a.rotation == b.rotation)});
        }
    }
    bool Empty() const { return _empty; }

    // The pose at that progress (clamped to 0..1); with `flip` from the last pose to the first.
    PathPose At(float progress, bool flip) const {
        const float p = engine::Mathf::Clamp01(progress);
        const float t = flip ? 1.0f - p : p;
        const std::size_t n = _segments.size();
        if (n == 0 || t >= 1.0f) return _end;
        const float s = t * static_cast<float>(n);
        const std::size_t i = std::min(static_cast<std::size_t>(s), n - 1);
        const float f = engine::Mathf::Clamp01(s - static_cast<float>(i));
        const Segment& seg = _segments[i];
        return PathPose{seg.from + seg.delta * f,
                        seg.turns ? Nlerp(seg.fromRotation, seg.toRotation, f) : seg.fromRotation};
    }

private:
    struct Segment {
        engine::Vector3 from;
        engine::Vector3 delta;
        engine::Quaternion fromRotation;
        engine::Quaternion toRotation;
        bool turns;
    };

    static engine::Quaternion Nlerp(const engine::Quaternion& a, const engine::Quaternion& b, float f) {
        const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
        const float wa = 1.0f - f;
        const float wb = dot < 0.0f ? -f : f;
        engine::Quaternion q{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
        const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
        if (length < 1e-6f) return engine::Quaternion::identity();
        const float inv = 1.0f / length;
        return engine::Quaternion{q.x * inv, q.y * inv, q.z * inv, q.w * inv};
    }

    std::vector<Segment> _segments;
    PathPose _end;
    bool _empty = true;
};

}  // namespace Corvanith::GameName
