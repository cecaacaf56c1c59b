/*
 * Chooses a main clip from parameters and triggers, plays it on the object and its children,
 * blends the layers' clips over it and calls the methods named by the main clip's events. Setters
 * change a value or note a trigger with its frame number; Update reads them later and acts. A
 * motion whose trigger is raised plays through once as a one-shot, ahead of motions chosen by
 * integer parameters and of the default clip. Layer poses are undone before new ones are computed,
 * and events come last because the methods they call may change or destroy the animator.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/assets/TypeRegistry.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// With no current engine the frame is 0 throughout, so a raised trigger does not lapse there and
// stays set until it is consumed or reset.
std::uint64_t CurrentFrame() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->time().frameCount : 0;
}
}  // namespace

AnimatorIntParameter* Animator::FindInteger(std::string_view name) {
    for (auto& p : integers)
        if (p.name == name) return &p;
    return nullptr;
}

AnimatorFloatParameter* Animator::FindFloat(std::string_view name) {
    for (auto& p : floats)
        if (p.name == name) return &p;
    return nullptr;
}

bool Animator::HasTrigger(std::string_view name) const {
    return std::find(triggers.begin(), triggers.end(), name) != triggers.end();
}

const Animator::RaisedTrigger* Animator::FindRaised(std::string_view name) const {
    for (const auto& r : raised_)
        if (r.name == name) return &r;
    return nullptr;
}

void Animator::WarnUnknown(std::string_view kind, std::string_view name) const {
    WarnOnce(kind, name, fmt::format("Animator has no {} parameter \"{}\"; ignored", kind, name));
}

// Update repeats the same lookups frame after frame; insert reports false for a pair already in
// warned_, which keeps one mistake from filling the log.
void Animator::WarnOnce(std::string_view kind, std::string_view name, std::string_view message) const {
    // Keyed by kind too: a float and a trigger sharing a typo are two different mistakes.
    if (!warned_.insert(fmt::format("{}:{}", kind, name)).second) return;
    Log::Warning(message, Name());
}

void Animator::SetInteger(std::string_view name, int value) {
    if (auto* p = FindInteger(name))
        p->value = value;
    else
        WarnUnknown("integer", name);
}

void Animator::SetFloat(std::string_view name, float value) {
    if (auto* p = FindFloat(name))
        p->value = value;
    else
        WarnUnknown("float", name);
}

void Animator::SetTrigger(std::string_view name) {
    if (!HasTrigger(name)) return WarnUnknown("trigger", name);
    ResetTrigger(name);
    raised_.push_back({std::string(name), CurrentFrame()});
}

void Animator::ResetTrigger(std::string_view name) {
    std::erase_if(raised_, [&](const RaisedTrigger& r) { return r.name == name; });
}

int Animator::GetInteger(std::string_view name) const {
    for (const auto& p : integers)
        if (p.name == name) return p.value;
    WarnUnknown("integer", name);
    return 0;
}

float Animator::GetFloat(std::string_view name) const {
    for (const auto& p : floats)
        if (p.name == name) return p.value;
    WarnUnknown("float", name);
    return 0.0f;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    if (!HasTrigger(name)) {
        WarnUnknown("trigger", name);
        return false;
    }
    const RaisedTrigger* r = FindRaised(name);
    // A trigger lasts through the frame after the one it was raised in: raised in frame 10, it is
    // set in 10 and 11 and has lapsed in 12. It can so still reach this animator if its Update had
    // already run in frame 10.
    return r && CurrentFrame() <= r->frame + 1;
}

bool Animator::ConsumeTrigger(std::string_view name) {
    bool set = IsTriggerSet(name);
    ResetTrigger(name);
    return set;
}

int Animator::GetLayerIndex(std::string_view name) const {
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == name) return int(i);
    return -1;
}

void Animator::SetLayerWeight(int index, float weight) {
    if (index < 0 || index >= int(layers.size())) {
        WarnUnknown("layer", std::to_string(index));
        return;
    }
    layers[std::size_t(index)].weight = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::GetLayerWeight(int index) const {
    if (index < 0 || index >= int(layers.size())) return 0.0f;
    return layers[std::size_t(index)].weight;
}

void Animator::AddTrigger(std::string name) {
    if (!HasTrigger(name)) triggers.push_back(std::move(name));
}

void Animator::AddInteger(std::string name, int value) {
    if (auto* p = FindInteger(name))
        p->value = value;
    else
        integers.push_back({std::move(name), value});
}

void Animator::AddFloat(std::string name, float value) {
    if (auto* p = FindFloat(name))
        p->value = value;
    else
        floats.push_back({std::move(name), value});
}

int Animator::AddLayer(std::string name, float weight) {
    // An existing layer keeps its weight, unlike AddInteger and AddFloat, which overwrite the
    // value.
    int index = GetLayerIndex(name);
    if (index >= 0) return index;
    layers.push_back({std::move(name), std::clamp(weight, 0.0f, 1.0f), nullptr});
    return int(layers.size()) - 1;
}

void Animator::Update() {
    // Triggers are looked at before the running one-shot is judged, so a new one interrupts it and
    // the same one restarts it.
    if (const int raised = RaisedOneShot(); raised >= 0) {
        oneShot_ = raised;
        oneShotPlayed_ = 0.0;
        Play(raised);  // from 0, also when it was already playing
    } else if (oneShot_ >= 0 && OneShotFinished()) {
        oneShot_ = -1;
    }
    const int selection = oneShot_ >= 0 ? oneShot_ : PickMotion();
    // A clip swapped into the playing entry by code also starts over.
    if (selection != selection_ || ClipOf(selection).get() != player_.clip()) Play(selection);
    // Last frame's layer blending has to be undone before SyncLayerClips swaps a player's clip and
    // before the main clip writes its pose.
    RestoreLayerPoses();
    SyncLayerClips();
    std::vector<std::size_t> passed;
    if (player_.clip()) {
        const double step = double(Time().deltaTime) * PlaybackRate();
        player_.Advance(step, passed);
        if (oneShot_ >= 0) oneShotPlayed_ += step;
        player_.Apply();
    }
    BlendLayers();
    // Stays the last step of Update, since a called method may have destroyed the animator. The
    // indexes in passed belong to the events of the clip just advanced, which has not been swapped
    // since.
    if (!passed.empty()) CallEvents(passed);
}

void Animator::OnDisable() {
    player_.Stop();
    // Makes the next Update after enabling see a changed selection, so the clip it picks starts
    // from the beginning.
    selection_ = kNothing;
    oneShot_ = -1;
    // Comes before the layer players are stopped, as they are what puts the rest poses back.
    RestoreLayerPoses();
    for (LayerPlayback& layer : layerPlayback_) layer.player.Stop();
}

void Animator::Rebind() {
    if (player_.clip()) player_.Rebind(transform(), MissingPathWarning(player_));
    RestoreLayerPoses();
    for (LayerPlayback& layer : layerPlayback_)
        if (layer.player.clip()) layer.player.Rebind(transform(), MissingPathWarning(layer.player));
}

void Animator::SyncLayerClips() {
    // Grows but does not shrink, so the player of a removed layer is still there to have its pose
    // restored.
    if (layerPlayback_.size() < layers.size()) layerPlayback_.resize(layers.size());
    for (std::size_t i = 0; i < layers.size(); ++i) {
        LayerPlayback& layer = layerPlayback_[i];
        if (layers[i].clip.get() == layer.player.clip()) continue;
        if (layers[i].clip)
            layer.player.Start(layers[i].clip, transform(), MissingPathWarning(layer.player));
        else
            layer.player.Stop();
    }
}

void Animator::RestoreLayerPoses() {
    // Top layer first, so a child two layers share gets the rest pose the lowest one saw.
    for (auto layer = layerPlayback_.rbegin(); layer != layerPlayback_.rend(); ++layer)
        if (std::exchange(layer->posed, false)) layer->player.RestoreRest();
}

void Animator::BlendLayers() {
    std::vector<std::size_t> ignored;
    const double step = double(Time().deltaTime);
    for (std::size_t i = 0; i < layers.size() && i < layerPlayback_.size(); ++i) {
        LayerPlayback& layer = layerPlayback_[i];
        if (!layer.player.clip()) continue;
        // Advances at weight 0 too, so a layer faded in later joins its clip partway instead of at
        // the start. The step is not scaled by the speed parameter, and the layer's events are
        // dropped.
        layer.player.Advance(step, ignored);
        ignored.clear();
        if (layers[i].weight <= 0.0f) continue;
        layer.player.Blend(layers[i].weight);
        layer.posed = true;
    }
}

int Animator::RaisedOneShot() {
    // The first raised motion in list order wins and only its trigger is consumed; another raised
    // in the same frame can still fire at the next Update and cut the first one short.
    for (std::size_t i = 0; i < motions.size(); ++i)
        if (!motions[i].trigger.empty() && ConsumeTrigger(motions[i].trigger)) return int(i);
    return -1;
}

bool Animator::OneShotFinished() const {
    // Judged before the frame's step, so the clip's last pose is shown for a frame; counted in
    // clip time played, so a looping clip also ends after one lap.
    const AnimationClip* playing = player_.clip();
    // With a 0.75 s clip and steps of 0.25, three Updates bring the count to 0.75 and show the
    // last pose; the fourth ends the one-shot.
    return !playing || oneShotPlayed_ >= double(playing->length);
}

int Animator::PickMotion() {
    // List order is priority: the first motion whose parameter equals its value wins. One with an
    // unknown parameter is skipped with a warning, and the search goes on.
    for (std::size_t i = 0; i < motions.size(); ++i) {
        if (!motions[i].trigger.empty()) continue;  // played only when raised
        const AnimatorIntParameter* p = FindInteger(motions[i].parameter);
        if (!p)
            WarnUnknown("integer", motions[i].parameter);
        else if (p->value == motions[i].value)
            return int(i);
    }
    return clip ? kDefaultClip : kNothing;
}

const std::shared_ptr<AnimationClip>& Animator::ClipOf(int selection) const {
    static const std::shared_ptr<AnimationClip> none;
    if (selection >= 0) return motions[std::size_t(selection)].clip;
    return selection == kDefaultClip ? clip : none;
}

void Animator::Play(int selection) {
    selection_ = selection;
    if (std::shared_ptr<AnimationClip> next = ClipOf(selection)) {
        player_.Start(std::move(next), transform(), MissingPathWarning(player_));
    } else {
        player_.Stop();
    }
}

// A speed that is 0, negative, infinite or NaN gives 0, which holds the clip where it is; a
// one-shot held like that does not finish until the speed rises again.
double Animator::PlaybackRate() {
    if (speedParameter.empty()) return 1.0;
    const AnimatorFloatParameter* p = FindFloat(speedParameter);
    if (!p) {
        // A misspelt speed parameter should not also freeze the clip.
        WarnUnknown("float", speedParameter);
        return 1.0;
    }
    // Clips do not play backwards.
    return std::isfinite(p->value) && p->value > 0.0f ? double(p->value) : 0.0;
}

// The returned function refers to the player it was given, so it is meant for the Start or Rebind
// call and not for keeping: resizing layerPlayback_ may move the players.
ClipPlayer::MissingPath Animator::MissingPathWarning(const ClipPlayer& player) {
    // Called while the player binds, so the clip it names is the one starting.
    return [this, &player](std::string_view path) {
        WarnOnce("path", path,
                 fmt::format("Animator clip \"{}\" names \"{}\", which is not a child of \"{}\"; skipped",
                             player.clip()->AssetPath(), path, Name()));
    };
}

void Animator::CallEvents(const std::vector<std::size_t>& passed) {
    // Copied first: a called method may change this animator, stop its clip or destroy it.
    struct Call {
        Handle<GameObject> target;
        std::string method;
    };
    std::vector<Call> calls;
    calls.reserve(passed.size());
    for (std::size_t i : passed) calls.push_back({player_.EventTarget(i), player_.clip()->events[i].method});
    const std::string clipPath = player_.clip()->AssetPath();
    const Handle<Animator> self(this);
    for (const Call& call : calls) {
        // The handle is tested first because isActiveAndEnabled must not be called on a destroyed
        // animator. Once a method disables or destroys it, the events left over are dropped.
        if (!self || !isActiveAndEnabled()) return;
        GameObject* target = call.target.Get();
        if (!target) continue;  // its path names no object (logged when the clip started)
        if (TypeRegistry::Global().CallMethod(*target, call.method) > 0) continue;
        WarnOnce("method", call.method,
                 fmt::format("Animator clip \"{}\" calls \"{}\", which no component of \"{}\" declares; ignored",
                             clipPath, call.method, target->Name()));
    }
}

}  // namespace engine
