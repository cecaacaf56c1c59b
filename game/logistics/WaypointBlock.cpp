#include "game/logistics/WaypointBlock.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Corvanith::GameName {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

void WaypointBlock::ReadWorldPoses(std::vector<PathPose>& out) const {
    out.clear();
    for (const auto& waypoint : _waypoints)
        if (const Transform* t = waypoint.Get()) out.push_back(PathPose{t->position(), t->rotation()});
}

// The pose of `point` in the local space of `space`, walking up from the point; a point that is
// not below `space` goes through world space instead.
static PathPose PoseIn(const Transform& point, const Transform& space) {
    Vector3 position = point.localPosition();
    Quaternion rotation = point.localRotation();
    const Transform* t = point.parent();
    for (; t && t != &space; t = t->parent()) {
        position = t->localPosition() + t->localRotation() * Vector3::Scale(t->localScale(), position);
        rotation = t->localRotation() * rotation;
    }
    if (t == &space) return PathPose{position, rotation};
    return PathPose{space.InverseTransformPoint(point.position()),
                    Quaternion::Inverse(space.rotation()) * point.rotation()};
}

// Starts fetching what VersionOf reads, which lies at the end of the transform. Fetching an
// address is harmless even when the object there is gone.
static void FetchAhead(const Transform* t) {
    if (!t) return;
    const char* end = reinterpret_cast<const char*>(t) + sizeof(Transform);
    __builtin_prefetch(end - 64);
    __builtin_prefetch(end - 128);
}

// Starts fetching only the flags and the version VersionOf reads of a pose that is up to date,
// some 40 bytes before the end of the transform: a belt fetches a few of these at once, and
// more fetches than the core can keep under way would wait for one another.
static void FetchVersion(const Transform* t) {
    const char* end = reinterpret_cast<const char*>(t) + sizeof(Transform);
    __builtin_prefetch(end - 40);
    __builtin_prefetch(end - 33);
}

std::uint32_t WaypointBlock::VersionOf(const Transform* t) {
    if (!t) return 0;
    (void)t->position();
    return t->poseVersion();
}

void WaypointBlock::AppendInputs(std::vector<PathInput>& out) const {
    for (std::size_t i = 0; i < _built.size() && i < _waypoints.size(); ++i)
        out.push_back(PathInput{_waypoints[i], _built[i].transform, _built[i].version});
}

// Every transform starts being fetched, from where it was, before the first is looked up and
// compared, so a belt's few inputs cost about one wait for memory, not two each.
bool WaypointBlock::InputsHold(std::span<const PathInput> inputs) {
    for (const PathInput& input : inputs) FetchVersion(input.transform);
    for (const PathInput& input : inputs)
        if (VersionOf(input.handle.Get()) != input.version) return false;
    return true;
}

// Items parented to the belt get local values straight away, which skips the walk up their
// parent chain that a world-space write costs. The world path is only read when an item that
// is not on the belt's transform turns up.
void WaypointBlock::BeginStep(const Transform& space) {
    std::uint32_t stamp = 0;
    (void)SpacePath(space, stamp);
    _worldPathRead = false;
    _space = &space;
    _captured = true;
}

// A pose version moves only when an up-to-date pose goes stale, so each pose is brought up to
// date before its version is compared or kept: a later change is then sure to move it. A moved
// point or space moves the versions of everything below it, which covers the walk in PoseIn.
bool WaypointBlock::SpacePathHolds(const Transform& space) const {
    if (!_spacePathValid || _builtSpace != &space || _built.size() != _waypoints.size()) return false;
    (void)space.position();
    if (space.poseVersion() != _builtSpaceVersion) return false;
    for (std::size_t i = 0; i < _waypoints.size(); ++i)
        if (VersionOf(_waypoints[i].Get()) != _built[i].version) return false;
    return true;
}

void WaypointBlock::FetchBlock() const {
    __builtin_prefetch(&_waypoints);
    __builtin_prefetch(&_built);
    __builtin_prefetch(&_spacePathValid);
}

void WaypointBlock::FetchInputs() const {
    __builtin_prefetch(_waypoints.data());
    for (const BuiltPoint& point : _built) FetchAhead(point.transform);
}

const CapturedPath& WaypointBlock::SpacePath(const Transform& space, std::uint32_t& stamp) {
    if (!SpacePathHolds(space)) {
        _poses.clear();
        _built.clear();
        for (const auto& waypoint : _waypoints) {
            const Transform* t = waypoint.Get();
            _built.push_back(BuiltPoint{t, VersionOf(t)});
            if (t) _poses.push_back(PoseIn(*t, space));
        }
        _spacePath.Build(_poses);
        (void)space.position();
        _builtSpace = &space;
        _builtSpaceVersion = space.poseVersion();
        _spacePathValid = true;
        static std::uint32_t lastStamp = 0;  // unique across blocks: copies name one build
        _spaceStamp = ++lastStamp;
    }
    stamp = _spaceStamp;
    return _spacePath;
}

const CapturedPath& WaypointBlock::LivePath() const {
    ReadWorldPoses(_livePoses);
    _livePath.Build(_livePoses);
    return _livePath;
}

PathPose WaypointBlock::GetPathPose(float progress) const {
    const CapturedPath& path = LivePath();
    return path.Empty() ? PathPose{} : path.At(progress, _flip);
}

void WaypointBlock::PlaceOnPath(float progress, Transform& item) {
    if (!_captured) {
        const CapturedPath& path = LivePath();
        if (path.Empty()) return;
        const PathPose pose = path.At(progress, _flip);
        item.SetPosition(pose.position);
        item.SetRotation(pose.rotation);
        return;
    }
    if (_spacePath.Empty()) return;
    if (item.parent() == _space) {
        const PathPose pose = _spacePath.At(progress, _flip);
        item.SetLocalPosition(pose.position);
        item.SetLocalRotation(pose.rotation);
        return;
    }
    if (!_worldPathRead) {
        ReadWorldPoses(_poses);
        _worldPath.Build(_poses);
        _worldPathRead = true;
    }
    const PathPose pose = _worldPath.At(progress, _flip);
    item.SetPosition(pose.position);
    item.SetRotation(pose.rotation);
}

float WaypointBlock::GetLength() const {
    ReadWorldPoses(_livePoses);
    float length = 0.0f;
    for (std::size_t i = 1; i < _livePoses.size(); ++i)
        length += Vector3::Distance(_livePoses[i - 1].position, _livePoses[i].position);
    return length;
}

void WaypointBlock::SetWaypoints(std::vector<engine::Handle<Transform>> waypoints) {
    _waypoints = std::move(waypoints);
    _captured = false;
    _spacePathValid = false;
    NoteEdit();
}

void WaypointBlock::EnsureWaypoints() {
    if (!_waypoints.empty()) return;
    engine::Scene* scene = gameObject().scene();
    Transform* holder = transform().Find("waypoints");
    if (!holder) {
        holder = &scene->CreateObject("waypoints")->transform();
        holder->SetParent(&transform(), false);
    }
    holder->SetLocalPosition(Vector3{0, 0, 0});
    auto makePoint = [&](const char* name, Vector3 local) {
        Transform& point = scene->CreateObject(name)->transform();
        point.SetParent(holder, false);
        point.SetLocalPosition(local);
        return engine::Handle<Transform>(&point);
    };
    _waypoints = {makePoint("block start", Vector3{-0.5f, 0, 0}), makePoint("block end", Vector3{0.5f, 0, 0})};
    NoteEdit();
}

// Stands in for the authoring step that guarantees waypoints and a stored length.
void WaypointBlock::OnCreate() {
    EnsureWaypoints();
    if (_length < 0.0f) Recalculate();
}

}  // namespace Corvanith::GameName
