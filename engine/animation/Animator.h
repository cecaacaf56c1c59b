#pragma once
// An animation controller: named int, float and trigger parameters and weighted layers that
// game code drives, and keyframed clips (AnimationClip) that the parameters select and that
// move the object's children.
//
// Parameters and layers are declared in scene data. A name that was not declared is ignored
// (reads give 0 / false / -1) and logged once per name and animator, so a typo in game code
// shows in the log without breaking play.
//
// Triggers: SetTrigger raises one; it stays set until ResetTrigger or ConsumeTrigger clears
// it, or until the end of the frame after the one it was raised in (so a reader that runs
// before the writer in the next frame still sees it, and an unread trigger cannot fire late).
//
// Clips: each frame, in its update, the animator picks the first entry of `motions` whose
// integer parameter has the entry's value, or else the default `clip`. When the pick changes
// (to another entry, even one with the same clip, or code puts another clip into the playing
// entry) the picked clip starts from 0; otherwise
// the playing clip moves on by the frame's game time times the float parameter named by
// `speedParameter` (1 when none is named; below 0 counts as 0). The clip's tracks are bound
// to the children they name when it starts (Rebind binds them again); a path that names no
// child is logged once and skipped, as is an event method no component of its object has.
// A frame's events are called after its pose is set, in the order the playhead passed them.
// A parameter set by a component that updates after the animator takes effect next frame.
// Disabling the animator stops its clip; once enabled again the picked clip starts from 0.
//
// Layers: a layer that names a `clip` plays it on its own playhead (game time, rate 1, looping
// or holding as the clip says) and blends its pose over the pose below by the layer's weight,
// in layer order, touching only the tracks that clip has: at weight 0 those children show the
// base pose (or, where no base clip drives them, the pose they had when the layer bound them),
// at 1 the layer's pose. A layer's clip starts when it is first seen (or code swaps it) and is
// bound like a base clip, missing children logged once and skipped; its events are not called.
//
// One-shots: an entry naming a `trigger` instead of a parameter is never picked that way.
// When its trigger is raised the animator consumes it and plays the entry's clip from 0 for
// one length of clip time, ahead of every other entry, then picks as before. A raise while it
// plays starts it over; when several are raised in one frame the first entry wins.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/Component.h"

namespace engine {

// A declared integer parameter and its starting value.
struct AnimatorIntParameter {
    // The parameter's name.
    std::string name;
    // Its value.
    int value = 0;

    // Serialised fields.
    static void Describe(auto& type) {
        type.Field("name", &AnimatorIntParameter::name).Field("value", &AnimatorIntParameter::value);
    }
};

// A declared float parameter and its starting value.
struct AnimatorFloatParameter {
    // The parameter's name.
    std::string name;
    // Its value.
    float value = 0.0f;

    // Serialised fields.
    static void Describe(auto& type) {
        type.Field("name", &AnimatorFloatParameter::name).Field("value", &AnimatorFloatParameter::value);
    }
};

// A declared layer, its starting weight (0..1) and the pose it blends in.
struct AnimatorLayer {
    // The layer's name.
    std::string name;
    // How strongly the layer blends over the ones below it, 0..1.
    float weight = 1.0f;
    // The clip whose pose the layer blends in (none: the layer only holds a weight).
    std::shared_ptr<AnimationClip> clip;

    // Serialised fields.
    static void Describe(auto& type) {
        type.Field("name", &AnimatorLayer::name)
            .Field("weight", &AnimatorLayer::weight)
            .Field("clip", &AnimatorLayer::clip);
    }
};

// One entry of the motion table: while the integer parameter is `value`, `clip` plays; or,
// with a trigger named, `clip` plays once each time that trigger is raised.
struct AnimatorMotion {
    // The integer parameter's name (empty for a trigger entry).
    std::string parameter;
    // The trigger that plays this entry once (empty for a parameter entry).
    std::string trigger;
    // The value that selects this entry.
    int value = 0;
    // The clip played while selected (none: nothing plays).
    std::shared_ptr<AnimationClip> clip;

    // Serialised fields.
    static void Describe(auto& type) {
        type.Field("parameter", &AnimatorMotion::parameter)
            .Field("trigger", &AnimatorMotion::trigger)
            .Field("value", &AnimatorMotion::value)
            .Field("clip", &AnimatorMotion::clip);
    }
};

// The animation parameters and clip playback of one object; see the file comment for the rules.
class Animator : public Component {
public:
    // Declared integer parameters (scene data: "integers": [{"name", "value"}]).
    std::vector<AnimatorIntParameter> integers;
    // Declared float parameters (scene data: "floats": [{"name", "value"}]).
    std::vector<AnimatorFloatParameter> floats;
    // Declared trigger names (scene data: "triggers": ["Stamp", ...]).
    std::vector<std::string> triggers;
    // Declared layers, index 0 first (scene data: "layers": [{"name", "weight", "clip"}]).
    std::vector<AnimatorLayer> layers;
    // Clips selected by integer parameters, first match first, or played once by a trigger
    // (scene data: "motions": [{"parameter", "value", "clip"} or {"trigger", "clip"}]).
    std::vector<AnimatorMotion> motions;
    // The clip played when no motion matches (scene data: "clip": "animations/Idle").
    std::shared_ptr<AnimationClip> clip;
    // The float parameter that scales the playback rate; empty: rate 1.
    std::string speedParameter;

    // Picks the clip, moves it on by the frame's time and poses the children.
    void Update() override;
    // Stops the clip.
    void OnDisable() override;

    // The clip playing, or nullptr.
    const AnimationClip* playingClip() const { return player_.clip(); }
    // The playing clip's playhead, seconds from its start (0..length); 0 when none plays.
    double playheadTime() const { return player_.time(); }
    // The index in `motions` of the entry playing; -1 for the default clip or nothing.
    int playingMotion() const { return selection_ >= 0 ? selection_ : -1; }
    // Binds the playing clip's paths again, for children added or renamed since it started.
    void Rebind();

    // Sets an integer parameter; unknown names are ignored with one warning.
    void SetInteger(std::string_view name, int value);
    // Sets a float parameter; unknown names are ignored with one warning.
    void SetFloat(std::string_view name, float value);
    // Raises a trigger; unknown names are ignored with one warning.
    void SetTrigger(std::string_view name);
    // Clears a trigger without it having been read.
    void ResetTrigger(std::string_view name);

    // The value of an integer parameter; 0 for unknown names.
    int GetInteger(std::string_view name) const;
    // The value of a float parameter; 0 for unknown names.
    float GetFloat(std::string_view name) const;
    // Whether a trigger is raised and not yet expired; does not clear it.
    bool IsTriggerSet(std::string_view name) const;
    // Whether a trigger was raised, clearing it (what the front end calls when it plays it).
    bool ConsumeTrigger(std::string_view name);

    // Index of a layer by name; -1 when there is no such layer.
    int GetLayerIndex(std::string_view name) const;
    // Sets a layer's weight (clamped to 0..1); out-of-range indices are ignored with a warning.
    void SetLayerWeight(int index, float weight);
    // A layer's weight; 0 for out-of-range indices.
    float GetLayerWeight(int index) const;

    // Declares a trigger at run time (for objects built in code rather than scene data).
    void AddTrigger(std::string name);
    // Declares an integer parameter at run time.
    void AddInteger(std::string name, int value = 0);
    // Declares a float parameter at run time.
    void AddFloat(std::string name, float value = 0.0f);
    // Declares a layer at run time; returns its index.
    int AddLayer(std::string name, float weight = 1.0f);

    // Serialised fields.
    static void Describe(auto& type) {
        type.Field("integers", &Animator::integers)
            .Field("floats", &Animator::floats)
            .Field("triggers", &Animator::triggers)
            .Field("layers", &Animator::layers)
            .Field("motions", &Animator::motions)
            .Field("clip", &Animator::clip)
            .Field("speedParameter", &Animator::speedParameter);
    }

private:
    struct RaisedTrigger {
        std::string name;
        std::uint64_t frame;
    };

    AnimatorIntParameter* FindInteger(std::string_view name);
    AnimatorFloatParameter* FindFloat(std::string_view name);
    bool HasTrigger(std::string_view name) const;
    const RaisedTrigger* FindRaised(std::string_view name) const;
    void WarnUnknown(std::string_view kind, std::string_view name) const;
    void WarnOnce(std::string_view kind, std::string_view name, std::string_view message) const;

    // What plays: an index in `motions`, the default clip, or nothing.
    static constexpr int kDefaultClip = -1;
    static constexpr int kNothing = -2;
    int PickMotion();
    int RaisedOneShot();
    bool OneShotFinished() const;
    const std::shared_ptr<AnimationClip>& ClipOf(int selection) const;
    void Play(int selection);
    double PlaybackRate();
    ClipPlayer::MissingPath MissingPathWarning(const ClipPlayer& player);
    void SyncLayerClips();
    void RestoreLayerPoses();
    void BlendLayers();
    void CallEvents(const std::vector<std::size_t>& passed);

    ClipPlayer player_;
    // One per entry of `layers`: the playhead of the layer's clip, and whether it posed its
    // children last frame (they are put back to rest before the base pose is set again).
    struct LayerPlayback {
        ClipPlayer player;
        bool posed = false;
    };
    std::vector<LayerPlayback> layerPlayback_;
    int selection_ = kNothing;
    // The trigger entry playing through, or -1, and how much of its clip has played.
    int oneShot_ = -1;
    double oneShotPlayed_ = 0.0;
    std::vector<RaisedTrigger> raised_;
    mutable std::unordered_set<std::string> warned_;
};

}  // namespace engine
