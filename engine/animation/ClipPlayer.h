#pragma once
// The playhead of one clip on one object: the tracks bound to the transforms they move (found
// once, when the clip starts), the events' target objects, and which events a step passes.
//
// Events fire once each time the playhead passes their time: a step from a to b fires those in
// (a, b], and the first step after Start also those at exactly 0. A looping clip wraps at its
// length; a step that covers a wrap fires the rest of the lap, then the new lap's events from 0.
// A clip that does not loop stops at its length and holds that pose.
//
// Blended poses (an animator layer's): each binding keeps the pose its transform had when it was
// bound, its rest pose; Blend mixes the clip's pose into whatever the transform holds by a
// weight, and RestoreRest puts the rest pose back before the poses below are set again, so a
// partial weight never creeps towards the clip from frame to frame.

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class AnimationClip;
struct AnimationTrack;
class GameObject;
class Transform;

class ClipPlayer {
public:
    // Called with each path below the root that names no object.
    using MissingPath = std::function<void(std::string_view path)>;

    // Starts `clip` at time 0 on the object of `root`, binding its tracks and event targets;
    // the player keeps the clip alive while it plays.
    void Start(std::shared_ptr<const AnimationClip> clip, Transform& root, const MissingPath& missing);
    // Plays nothing any more.
    void Stop();
    // Binds the tracks and event targets again (children added or renamed since the start).
    void Rebind(Transform& root, const MissingPath& missing);

    // Moves the playhead `seconds` of clip time on (0 or more) and appends the indices of the
    // clip's events it passes, in the order they are passed.
    void Advance(double seconds, std::vector<std::size_t>& passed);
    // Sets the bound transforms to the clip's pose at the playhead.
    void Apply() const;
    // Moves the bound transforms `weight` (0..1) of the way from their pose to the clip's.
    void Blend(float weight) const;
    // Puts the bound transforms back to the pose they had when they were bound.
    void RestoreRest() const;

    // The clip playing, or nullptr.
    const AnimationClip* clip() const { return clip_.get(); }
    // The playhead, seconds from the clip's start (0..length).
    double time() const { return time_; }
    // The object event `index` is called on; nullptr when its path names no object or the
    // object is gone.
    GameObject* EventTarget(std::size_t index) const;

private:
    struct Binding {
        Handle<Transform> target;
        const AnimationTrack* track;
        // The transform's value of the track's property when it was bound.
        Vector3 restVector;
        Quaternion restRotation;
    };

    // Appends the events of one lap with times in (from, to], or [from, to] when `fromIncluded`.
    void CollectLap(double from, double to, bool fromIncluded, std::vector<std::size_t>& passed) const;

    std::shared_ptr<const AnimationClip> clip_;
    double time_ = 0.0;
    // Set by Start until the first step, which then also passes the events at 0.
    bool fresh_ = false;
    std::vector<Binding> bindings_;
    std::vector<Handle<GameObject>> eventTargets_;
};

}  // namespace engine
