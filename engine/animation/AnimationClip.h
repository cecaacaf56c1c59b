#pragma once
// A keyframed animation clip: a data asset that moves the children of the object an Animator
// sits on, and calls methods on them at set moments.
//
// File form (asset type "AnimationClip"):
//     {"type": "AnimationClip", "fields": {
//         "length": 0.75, "loop": false,
//         "tracks": [{"path": "Base/Arm", "property": "LocalRotation",
//                     "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.75, "value": [0, 90, 0]}]}],
//         "events": [{"time": 0.5, "method": "PickUp", "path": "Base/Arm/Gripper"}]}}
// A track's path names a child below the animator's object ("a/b", empty: the object itself).
// Positions and scales are interpolated linearly between keys, rotations (Euler degrees, as
// Quaternion::Euler reads them) spherically between the keys' rotations, so a turn between two
// keys takes the short way round. Before the first key a track holds the first value, after
// the last the last value. Keys must be sorted by time; a broken clip is refused when it loads.

#include <array>
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/assets/EnumNames.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// The transform value a track drives.
enum class AnimationProperty { LocalPosition = 0, LocalRotation = 1, LocalScale = 2 };
constexpr auto EnumNames(AnimationProperty) {
    return std::array{EnumName{"LocalPosition", AnimationProperty::LocalPosition},
                      EnumName{"LocalRotation", AnimationProperty::LocalRotation},
                      EnumName{"LocalScale", AnimationProperty::LocalScale}};
}

// One key of a track: a value at a time of the clip.
struct AnimationKey {
    // Seconds from the clip's start.
    float time = 0.0f;
    // A position, a scale, or Euler angles in degrees.
    Vector3 value;

    // Serialised fields.
    static void Describe(auto& type) { type.Field("time", &AnimationKey::time).Field("value", &AnimationKey::value); }
};

// The keys of one property of one child.
struct AnimationTrack {
    // The child below the animator's object, names joined with "/"; empty for the object itself.
    std::string path;
    // The value the keys drive.
    AnimationProperty property = AnimationProperty::LocalPosition;
    // The keys, sorted by time.
    std::vector<AnimationKey> keys;

    // The position or scale at `time`; the track must have keys.
    Vector3 SampleVector(double time) const;
    // The rotation at `time`; the track must have keys.
    Quaternion SampleRotation(double time) const;
    // Works out the keys' rotations and the arcs between them once (the clip does this when
    // it loads), so sampling a rotation costs two sines instead of a full slerp.
    void PrepareRotations();

    // Serialised fields.
    static void Describe(auto& type) {
        type.Field("path", &AnimationTrack::path)
            .Field("property", &AnimationTrack::property)
            .Field("keys", &AnimationTrack::keys);
    }

private:
    // The turn from one key's rotation to the next's, on the short side.
    struct Arc {
        Quaternion from, to;
        // The half-angle between them in radians, 0 where they are so close that a normalised
        // blend is used instead; and 1 / sin(angle).
        double angle = 0.0, inverseSine = 0.0;
    };
    std::vector<Quaternion> rotations_;
    std::vector<Arc> arcs_;
};

// A named method called on a child when the playhead passes a time.
struct AnimationEvent {
    // Seconds from the clip's start, 0..length.
    float time = 0.0f;
    // The method's registered name (see TypeBuilder::Method).
    std::string method;
    // The child to call it on, as a track's path; empty for the animator's object.
    std::string path;

    // Serialised fields.
    static void Describe(auto& type) {
        type.Field("time", &AnimationEvent::time)
            .Field("method", &AnimationEvent::method)
            .Field("path", &AnimationEvent::path);
    }
};

class AnimationClip : public DataAsset {
public:
    // Seconds; the playhead wraps here (loop) or stops here.
    float length = 0.0f;
    // Whether the clip starts over at its end instead of holding its last pose.
    bool loop = false;
    // What moves.
    std::vector<AnimationTrack> tracks;
    // What is called, kept sorted by time once loaded (equal times keep their file order).
    std::vector<AnimationEvent> events;

    // Checks the clip (SceneError naming the file for a negative length, a looping clip without
    // length, a track without keys or with keys out of order, an event without a method or
    // outside the clip), then sorts the events and works out the key rotations.
    void OnLoaded() override;

    // Serialised fields.
    static void Describe(auto& type) {
        type.Field("length", &AnimationClip::length)
            .Field("loop", &AnimationClip::loop)
            .Field("tracks", &AnimationClip::tracks)
            .Field("events", &AnimationClip::events);
    }

private:
    [[noreturn]] void Refuse(const std::string& what) const;
};

}  // namespace engine
