#pragma once
// The shared base of the moving blocks: a polyline of waypoint objects in the scene that items
// follow. Every segment takes an equal share of the progress whatever its length, so items move
// faster along longer segments; with `_flip` the path runs from the last waypoint to the first.
//
// The waypoints are read from the scene at every direct Process call. Inside a belt's layout
// pass (BeginStep..EndStep) they are read once for the pass, so a belt with many items pays
// for the scene walk once per block, not once per item.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Transform.h"
#include "game/logistics/BaseConveyorBlock.h"
#include "game/logistics/CapturedPath.h"
#include "game/logistics/PathPose.h"

namespace Corvanith::GameName {

class WaypointBlock : public BaseConveyorBlock {
public:
    // The path length; measured now if the scene did not store one.
    float GetUnitDuration() const override { return _length >= 0.0f ? _length : GetLength(); }
    void BeginStep(const engine::Transform& space) override;
    void EndStep() override { _captured = false; }

    // World pose at that progress (clamped to 0..1), reading the waypoints now.
    PathPose GetPathPose(float progress) const;
    // Sum of the straight distances between consecutive waypoints (0 for fewer than two).
    float GetLength() const;
    // Makes sure the block has waypoints: a "waypoints" child holding a start and an end point.
    void EnsureWaypoints();
    // Re-measures the stored length.
    void Recalculate() { _length = GetLength(); }

    void SetWaypoints(std::vector<engine::Handle<engine::Transform>> waypoints);
    void SetFlip(bool flip) {
        _flip = flip;
        NoteEdit();
    }
    bool Flip() const { return _flip; }

    // The path in the local space of `space` as the waypoints stand now. It is rebuilt only when
    // a waypoint or the space may have moved (their pose versions) or the waypoints were
    // replaced; `stamp` then changes, so a holder of a copy knows when to take a new one.
    const CapturedPath& SpacePath(const engine::Transform& space, std::uint32_t& stamp);

    // For a belt about to ask many blocks for their paths: each starts fetching what SpacePath
    // reads, so that the blocks' waits for memory overlap instead of following one another.
    // FetchBlock fetches the block's own fields; FetchInputs, once those are in, the waypoints.
    void FetchBlock() const;
    void FetchInputs() const;

    // A transform a space path was read from, as it resolved then, and its pose version.
    struct PathInput {
        engine::Handle<engine::Transform> handle;
        const engine::Transform* transform;  // for fetching ahead only
        std::uint32_t version;
    };
    // Appends the waypoints the space path was last built or checked from (call after SpacePath).
    void AppendInputs(std::vector<PathInput>& out) const;
    // True while every input reads the version it had (each pose brought up to date first).
    static bool InputsHold(std::span<const PathInput> inputs);
    // The pose version of an up-to-date pose (0 for a transform that is gone).
    static std::uint32_t VersionOf(const engine::Transform* t);
    // Moves whenever a moving block's waypoint list, flip or scaling is set: while it reads the
    // same, a path taken from a block still holds as long as its inputs do.
    static std::uint64_t EditCount() { return _edits; }

    void OnCreate() override;

    static void Describe(auto& type) {
        type.Field("_length", &WaypointBlock::_length);
        type.Field("_flip", &WaypointBlock::_flip);
        type.Field("_waypoints", &WaypointBlock::_waypoints);
    }

protected:
    // Puts the item at the path pose for that progress.
    void PlaceOnPath(float progress, engine::Transform& item);
    static void NoteEdit() { ++_edits; }

private:
    void ReadWorldPoses(std::vector<PathPose>& out) const;
    bool SpacePathHolds(const engine::Transform& space) const;
    // The path as the waypoints stand now, in world space.
    const CapturedPath& LivePath() const;

    float _length = -1.0f;  // negative: not measured yet
    bool _flip = false;
    std::vector<engine::Handle<engine::Transform>> _waypoints;

    // The path read for the current layout pass, in world space and in the belt's space.
    std::vector<PathPose> _poses;
    CapturedPath _worldPath;
    CapturedPath _spacePath;
    const engine::Transform* _space = nullptr;
    // What the space path was built from: the space, its pose version, and each waypoint's
    // transform (as it resolved then, for fetching ahead only) and version.
    struct BuiltPoint {
        const engine::Transform* transform;
        std::uint32_t version;
    };
    const engine::Transform* _builtSpace = nullptr;
    std::uint32_t _builtSpaceVersion = 0;
    std::vector<BuiltPoint> _built;
    std::uint32_t _spaceStamp = 0;
    bool _spacePathValid = false;
    bool _captured = false;
    bool _worldPathRead = false;
    mutable std::vector<PathPose> _livePoses;  // scratch for direct calls
    mutable CapturedPath _livePath;
    static inline std::uint64_t _edits = 0;
};

}  // namespace Corvanith::GameName
