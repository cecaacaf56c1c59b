#pragma once
// The player's settings: volumes, mute, full screen and the frame-rate cap. Plain values and a
// change event only; the front end reads and writes the file and applies what the event
// reports (the window its full screen and cap, the sound layer the volumes and mute).

#include <array>
#include <string>

#include "engine/core/Event.h"

namespace Corvanith::GameName {

struct SettingsValues {
    // 0..1, stepped by tenths on the panel.
    float musicVolume = 0.6f;
    float effectsVolume = 0.8f;
    bool muted = false;
    bool fullscreen = false;
    // Frames per second the window may show at most; 0 for no cap. 60 is the pace the game
    // has always asked for.
    int frameRateCap = 60;

    bool operator==(const SettingsValues&) const = default;
};

// The caps the panel cycles through, in order; 0 is "unlimited".
inline constexpr std::array<int, 4> kFrameRateCaps{30, 60, 120, 0};
// How far one press of a volume button moves it.
inline constexpr float kVolumeStep = 0.1f;

// Whether `cap` is one of kFrameRateCaps.
bool IsFrameRateCap(int cap);
// The cap after `cap` in kFrameRateCaps (wrapping); the first one for an unknown cap.
int NextFrameRateCap(int cap);
// "60" or "UNLIMITED".
std::string FrameRateCapText(int cap);
// A volume as a whole percentage: "60%".
std::string VolumeText(float volume);

class Settings {
public:
    const SettingsValues& values() const { return values_; }

    // Takes all values at once (volumes clamped to 0..1, an unknown cap replaced by the
    // default); raises Changed when anything differs.
    void Set(const SettingsValues& values);
    // Moves a volume by `steps` tenths, kept within 0..1 and on the tenths.
    void StepMusic(int steps);
    void StepEffects(int steps);
    void SetMuted(bool muted);
    void SetFullscreen(bool fullscreen);
    void CycleFrameRateCap();

    // Raised after every change with the new values.
    engine::Event<const SettingsValues&> Changed;

    // The one instance the front end loads and the game's panel edits.
    static Settings& Shared();

private:
    SettingsValues values_;
};

}  // namespace Corvanith::GameName
