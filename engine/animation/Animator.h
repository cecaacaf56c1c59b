#pragma once
// A stand-in for an animation controller: named int, float and trigger parameters and
// weighted layers that game code drives and the front end reads to pick poses.
//
// Parameters and layers are declared in scene data. A name that was not declared is ignored
// (reads give 0 / false / -1) and logged once per name and animator, so a typo in game code
// shows in the log without breaking play.
//
// Triggers: SetTrigger raises one; it stays set until ResetTrigger or ConsumeTrigger clears
// it, or until the end of the frame after the one it was raised in (so a reader that runs
// before the writer in the next frame still sees it, and an unread trigger cannot fire late).

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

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

// A declared layer and its starting weight (0..1).
struct AnimatorLayer {
    // The layer's name.
    std::string name;
    // How strongly the layer blends over the ones below it, 0..1.
    float weight = 1.0f;

    // Serialised fields.
    static void Describe(auto& type) {
        type.Field("name", &AnimatorLayer::name).Field("weight", &AnimatorLayer::weight);
    }
};

// Holds the animation parameters of one object; see the file comment for the rules.
class Animator : public Component {
public:
    // Declared integer parameters (scene data: "integers": [{"name", "value"}]).
    std::vector<AnimatorIntParameter> integers;
    // Declared float parameters (scene data: "floats": [{"name", "value"}]).
    std::vector<AnimatorFloatParameter> floats;
    // Declared trigger names (scene data: "triggers": ["Stamp", ...]).
    std::vector<std::string> triggers;
    // Declared layers, index 0 first (scene data: "layers": [{"name", "weight"}]).
    std::vector<AnimatorLayer> layers;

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
            .Field("layers", &Animator::layers);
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

    std::vector<RaisedTrigger> raised_;
    mutable std::unordered_set<std::string> warned_;
};

}  // namespace engine
