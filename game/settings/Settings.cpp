/*
 * Keeps one set of player settings valid and announces real changes to it. The single-value
 * setters copy the held values, alter one field and pass the copy to Set, the one place that
 * corrects, compares, stores and raises Changed. The cap and text helpers are free functions that
 * leave the held state alone.
 */
#include "game/settings/Settings.h"

#include <algorithm>
#include <cmath>

namespace Corvanith::GameName {
namespace {

// Infinity and NaN both become 0, so a broken value is silent rather than loud. std::clamp alone
// would let NaN through, and as NaN never equals itself, Set would then see a change on every
// call.
float ClampVolume(float volume) { return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f; }

// Snapped to the tenths before stepping, so a hand-written 0.75 steps to 0.9 or 0.7 rather
// than drifting off the panel's grid.
float Stepped(float volume, int steps) {
    const int tenths = static_cast<int>(std::lround(volume / kVolumeStep)) + steps;
    return static_cast<float>(std::clamp(tenths, 0, 10)) * kVolumeStep;
}

}  // namespace

bool IsFrameRateCap(int cap) {
    return std::find(kFrameRateCaps.begin(), kFrameRateCaps.end(), cap) != kFrameRateCaps.end();
}

int NextFrameRateCap(int cap) {
    const auto* it = std::find(kFrameRateCaps.begin(), kFrameRateCaps.end(), cap);
    // The increment runs only when the cap was found, so the end iterator is never advanced. 120
    // gives 0, and 0, the last entry, wraps to 30.
    if (it == kFrameRateCaps.end() || ++it == kFrameRateCaps.end()) return kFrameRateCaps.front();
    return *it;
}

std::string FrameRateCapText(int cap) { return cap > 0 ? std::to_string(cap) : "UNLIMITED"; }

std::string VolumeText(float volume) { return std::to_string(std::lround(ClampVolume(volume) * 100.0f)) + "%"; }

void Settings::Set(const SettingsValues& values) {
    SettingsValues next = values;
    next.musicVolume = ClampVolume(next.musicVolume);
    next.effectsVolume = ClampVolume(next.effectsVolume);
    if (!IsFrameRateCap(next.frameRateCap)) next.frameRateCap = SettingsValues{}.frameRateCap;
    // Compared after the corrections, so a step up from full volume, clamped back to 1.0, raises
    // nothing.
    if (next == values_) return;
    // Stored before the event, so a listener that calls values() already reads the new state.
    values_ = next;
    Changed.Raise(values_);
}

void Settings::StepMusic(int steps) {
    SettingsValues next = values_;
    next.musicVolume = Stepped(next.musicVolume, steps);
    Set(next);
}

void Settings::StepEffects(int steps) {
    SettingsValues next = values_;
    next.effectsVolume = Stepped(next.effectsVolume, steps);
    Set(next);
}

void Settings::SetMuted(bool muted) {
    SettingsValues next = values_;
    next.muted = muted;
    Set(next);
}

void Settings::SetFullscreen(bool fullscreen) {
    SettingsValues next = values_;
    next.fullscreen = fullscreen;
    Set(next);
}

void Settings::CycleFrameRateCap() {
    SettingsValues next = values_;
    next.frameRateCap = NextFrameRateCap(next.frameRateCap);
    Set(next);
}

Settings& Settings::Shared() {
    static Settings settings;
    return settings;
}

}  // namespace Corvanith::GameName
