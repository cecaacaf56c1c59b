#include "engine/animation/Animator.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"

namespace engine {

namespace {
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
    // Keyed by kind too: a float and a trigger sharing a typo are two different mistakes.
    std::string key = fmt::format("{}:{}", kind, name);
    if (!warned_.insert(key).second) return;
    Log::Warning(fmt::format("Animator has no {} parameter \"{}\"; ignored", kind, name), Name());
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
    int index = GetLayerIndex(name);
    if (index >= 0) return index;
    layers.push_back({std::move(name), std::clamp(weight, 0.0f, 1.0f)});
    return int(layers.size()) - 1;
}

}  // namespace engine
