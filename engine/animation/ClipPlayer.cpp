/*
 * Plays one clip by binding its tracks to transforms up front, then moving a playhead and writing
 * sampled values through those bindings. Start comes first; after it, Advance moves time_ and
 * collects event indices, while Apply and Blend only read time_, so they pose for the latest step.
 * The bindings point straight into the clip's track list, which clip_ keeps alive.
 */
#include "engine/animation/ClipPlayer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/animation/AnimationClip.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// Wraps one step plays out in full. A clip much shorter than a frame at a high speed would
// otherwise call its events dozens of times per frame; past this many wraps the remaining
// whole laps are skipped (their events do not fire) and the playhead lands where it would
// have anyway. Ordinary clips never come near it: frames are at most a third of a second.
constexpr int kMaxWrapsPerStep = 8;

Transform* Below(Transform& root, std::string_view path) { return path.empty() ? &root : root.Find(path); }

// Has no case for rotation: a LocalRotation track gets the position. Rebind stores that in
// restVector, where it goes unread because RestoreRest uses restRotation for such tracks.
Vector3 CurrentVector(const Transform& t, AnimationProperty property) {
    return property == AnimationProperty::LocalScale ? t.localScale() : t.localPosition();
}

void SetVector(Transform& t, AnimationProperty property, const Vector3& value) {
    if (property == AnimationProperty::LocalScale)
        t.SetLocalScale(value);
    else
        t.SetLocalPosition(value);
}
}  // namespace

void ClipPlayer::Start(std::shared_ptr<const AnimationClip> clip, Transform& root, const MissingPath& missing) {
    clip_ = std::move(clip);
    time_ = 0.0;
    fresh_ = true;
    Rebind(root, missing);
}

void ClipPlayer::Stop() {
    clip_.reset();
    time_ = 0.0;
    fresh_ = false;
    bindings_.clear();
    eventTargets_.clear();
}

// Leaves time_ and fresh_ alone, so a clip in mid-play carries on. The rest pose is taken from the
// transforms as they stand now: unless RestoreRest runs first, a blended pose still on them
// becomes the new rest pose.
void ClipPlayer::Rebind(Transform& root, const MissingPath& missing) {
    bindings_.clear();
    eventTargets_.clear();
    if (!clip_) return;
    bindings_.reserve(clip_->tracks.size());
    for (const AnimationTrack& track : clip_->tracks) {
        if (Transform* target = Below(root, track.path))
            bindings_.push_back(
                {Handle<Transform>(target), &track, CurrentVector(*target, track.property), target->localRotation()});
        else
            missing(track.path);
    }
    // One entry per event, null included, so that an index from Advance finds its own target.
    eventTargets_.reserve(clip_->events.size());
    for (const AnimationEvent& event : clip_->events) {
        Transform* target = Below(root, event.path);
        if (!target) missing(event.path);
        eventTargets_.emplace_back(target ? &target->gameObject() : nullptr);
    }
}

void ClipPlayer::Advance(double seconds, std::vector<std::size_t>& passed) {
    if (!clip_) return;
    // The negated test turns NaN into a step of 0 as well.
    if (!(seconds > 0.0)) seconds = 0.0;
    const double length = clip_->length;
    // Used up by the first step even if that step is 0 long, which still passes the events at
    // exactly 0.
    bool fromIncluded = std::exchange(fresh_, false);
    double from = time_, to = time_ + seconds;
    // A looping clip of length 0 is held too; wrapping it would end in fmod by 0 and leave time_
    // NaN.
    if (!clip_->loop || length <= 0.0) {
        to = std::min(to, std::max(length, 0.0));
        CollectLap(from, to, fromIncluded, passed);
        time_ = std::max(to, from);
        return;
    }
    // With length 1, a playhead at 0.75 and a step of 0.5, `to` is 1.25: (0.75, 1] is collected,
    // `to` drops to 0.25 and the last call collects [0, 0.25]. Landing exactly on the length wraps
    // as well, so that step passes the events at the end and those at 0.
    for (int wraps = 0; to >= length;) {
        CollectLap(from, length, fromIncluded, passed);
        to -= length;
        from = 0.0;
        fromIncluded = true;  // the new lap's events at 0 are passed at the wrap
        if (++wraps == kMaxWrapsPerStep) to = std::fmod(to, length);
    }
    CollectLap(from, to, fromIncluded, passed);
    time_ = to;
}

// Walks the events by index, so they come out in time order only if the clip stores them sorted by
// time.
void ClipPlayer::CollectLap(double from, double to, bool fromIncluded, std::vector<std::size_t>& passed) const {
    const std::vector<AnimationEvent>& events = clip_->events;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const double t = events[i].time;
        if ((t > from || (fromIncluded && t == from)) && t <= to) passed.push_back(i);
    }
}

void ClipPlayer::Apply() const {
    for (const Binding& b : bindings_) {
        Transform* t = b.target.Get();
        if (!t) continue;  // destroyed since the clip started
        switch (b.track->property) {
            case AnimationProperty::LocalPosition: t->SetLocalPosition(b.track->SampleVector(time_)); break;
            case AnimationProperty::LocalRotation: t->SetLocalRotation(b.track->SampleRotation(time_)); break;
            case AnimationProperty::LocalScale: t->SetLocalScale(b.track->SampleVector(time_)); break;
        }
    }
}

// Mixes from what the transform holds now, so a second call goes further: from 0 towards 10 at
// weight 0.5 gives 5, then 7.5.
void ClipPlayer::Blend(float weight) const {
    if (weight >= 1.0f) return Apply();
    if (!(weight > 0.0f)) return;
    for (const Binding& b : bindings_) {
        Transform* t = b.target.Get();
        if (!t) continue;
        const AnimationProperty property = b.track->property;
        if (property == AnimationProperty::LocalRotation) {
            t->SetLocalRotation(Quaternion::Slerp(t->localRotation(), b.track->SampleRotation(time_), weight));
        } else {
            SetVector(*t, property, Vector3::Lerp(CurrentVector(*t, property), b.track->SampleVector(time_), weight));
        }
    }
}

void ClipPlayer::RestoreRest() const {
    for (const Binding& b : bindings_) {
        Transform* t = b.target.Get();
        if (!t) continue;
        if (b.track->property == AnimationProperty::LocalRotation)
            t->SetLocalRotation(b.restRotation);
        else
            SetVector(*t, b.track->property, b.restVector);
    }
}

GameObject* ClipPlayer::EventTarget(std::size_t index) const {
    return index < eventTargets_.size() ? eventTargets_[index].Get() : nullptr;
}

}  // namespace engine
