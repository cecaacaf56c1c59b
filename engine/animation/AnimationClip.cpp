/*
 * Samples keyframed tracks at a given time and prepares a loaded clip for that. OnLoaded refuses
 * broken data with a SceneError, sorts the events, then has the tracks turn their Euler keys into
 * quaternions and arcs. Sampling finds the keys on either side of the time and mixes their values;
 * rotations use the prepared arcs if present and otherwise work from the keys. Outside the keyed
 * range the first or last key is read, so a track needs at least one.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/assets/SceneError.h"

namespace engine {

namespace {
// Where `time` falls among sorted keys: the index of the first key after it (0: before the
// first key, keys.size(): at or after the last) and how far it is from the key before.
struct KeySpan {
    std::size_t next;
    float fraction;
};

// Binary search, so the keys must be sorted. With keys at 0, 0.5 and 1 s, time 0.75 gives next 2
// and fraction 0.5. Where several keys share a time the search passes them all, so a sample at
// that moment takes the last one's value and the track jumps there.
KeySpan Locate(const std::vector<AnimationKey>& keys, double time) {
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](double t, const AnimationKey& k) { return t < double(k.time); });
    const std::size_t next = std::size_t(after - keys.begin());
    if (next == 0 || next == keys.size()) return {next, 0.0f};
    // keys[next - 1].time <= time < keys[next].time, so the span is never empty.
    const double from = keys[next - 1].time, to = keys[next].time;
    return {next, float((time - from) / (to - from))};
}

// Past this cosine two rotations are blended and normalised instead of slerped, as
// Quaternion::Slerp does: the sine of so small an angle is mostly rounding.
constexpr float kLinearCosine = 0.9995f;

Quaternion Blend(Quaternion a, float wa, Quaternion b, float wb) {
    return Quaternion::Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

std::string DescribeTrack(const AnimationTrack& track, std::size_t index) {
    return fmt::format("track {} (\"{}\", {})", index, track.path, NameOf(track.property));
}
}  // namespace

Vector3 AnimationTrack::SampleVector(double time) const {
    const KeySpan span = Locate(keys, time);
    if (span.next == 0) return keys.front().value;
    if (span.next == keys.size()) return keys.back().value;
    return Vector3::LerpUnclamped(keys[span.next - 1].value, keys[span.next].value, span.fraction);
}

Quaternion AnimationTrack::SampleRotation(double time) const {
    const KeySpan span = Locate(keys, time);
    // Only the counts are compared, so after a key's value is changed in a prepared track,
    // PrepareRotations has to run again for the change to show.
    const bool prepared = rotations_.size() == keys.size() && arcs_.size() + 1 == keys.size();
    if (!prepared) {
        // A track built in code and never prepared: the same result, worked out on the spot.
        auto rotation = [this](std::size_t i) { return Quaternion::Euler(keys[i].value); };
        if (span.next == 0) return rotation(0);
        if (span.next == keys.size()) return rotation(keys.size() - 1);
        return Quaternion::SlerpUnclamped(rotation(span.next - 1), rotation(span.next), span.fraction);
    }
    if (span.next == 0) return rotations_.front();
    if (span.next == keys.size()) return rotations_.back();
    const Arc& arc = arcs_[span.next - 1];
    const float t = span.fraction;
    // An angle of 0 marks a pair too close to slerp; inverseSine is 0 there too, so the sine
    // formula would give both ends a weight of 0.
    if (arc.angle == 0.0) return Blend(arc.from, 1.0f - t, arc.to, t);
    return Blend(arc.from, float(std::sin((1.0 - t) * arc.angle) * arc.inverseSine), arc.to,
                 float(std::sin(t * arc.angle) * arc.inverseSine));
}

void AnimationTrack::PrepareRotations() {
    rotations_.clear();
    arcs_.clear();
    if (property != AnimationProperty::LocalRotation) return;
    rotations_.reserve(keys.size());
    for (const AnimationKey& key : keys) rotations_.push_back(Quaternion::Euler(key.value).normalized());
    for (std::size_t i = 1; i < rotations_.size(); ++i) {
        Arc arc{rotations_[i - 1], rotations_[i]};
        float cosine = Quaternion::Dot(arc.from, arc.to);
        // A quaternion and its negative are the same rotation, so flipping one end when the dot
        // product is negative keeps the turn and makes the blend take the short way.
        if (cosine < 0.0f) {
            arc.to = {-arc.to.x, -arc.to.y, -arc.to.z, -arc.to.w};
            cosine = -cosine;
        }
        // For keys a quarter turn apart the cosine is 0.7071, the angle 0.785 and inverseSine
        // 1.414; halfway between them both weights come to 0.541.
        if (cosine <= kLinearCosine) {
            arc.angle = std::acos(double(cosine));
            arc.inverseSine = 1.0 / std::sin(arc.angle);
        }
        arcs_.push_back(arc);
    }
}

void AnimationClip::Refuse(const std::string& what) const {
    const std::string& where = !SourceFile().empty() ? SourceFile() : AssetPath();
    throw SceneError(fmt::format("{}: {}", where.empty() ? "animation clip" : where, what));
}

// The checks run before anything is reordered, so the indexes in the messages match the order as
// loaded. A clip that does not loop may have length 0, and its events must then sit at 0.
void AnimationClip::OnLoaded() {
    if (length < 0.0f) Refuse(fmt::format("\"length\" is {}; a clip cannot last less than 0 seconds", length));
    if (loop && length <= 0.0f) Refuse(fmt::format("a looping clip needs a \"length\" above 0, got {}", length));
    for (std::size_t t = 0; t < tracks.size(); ++t) {
        const std::vector<AnimationKey>& keys = tracks[t].keys;
        if (keys.empty()) Refuse(DescribeTrack(tracks[t], t) + " has no keys");
        // Equal times pass: two keys at one moment make a sudden step.
        for (std::size_t k = 1; k < keys.size(); ++k)
            if (keys[k].time < keys[k - 1].time)
                Refuse(fmt::format("{}: key {} at {} s comes before key {} at {} s; keys must be sorted by time",
                                   DescribeTrack(tracks[t], t), k, keys[k].time, k - 1, keys[k - 1].time));
    }
    for (std::size_t e = 0; e < events.size(); ++e) {
        const AnimationEvent& event = events[e];
        if (event.method.empty()) Refuse(fmt::format("event {} at {} s has no \"method\"", e, event.time));
        if (event.time < 0.0f || event.time > length)
            Refuse(fmt::format("event {} (\"{}\") at {} s lies outside the clip, which runs from 0 to {} s", e,
                               event.method, event.time, length));
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    for (AnimationTrack& track : tracks) track.PrepareRotations();
}

}  // namespace engine
