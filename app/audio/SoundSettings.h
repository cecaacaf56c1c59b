#pragma once
// Applies the player's volume and mute settings to the sound board: at start and after each
// change made on the settings panel.

#include "engine/core/Event.h"

namespace Corvanith::GameName {
struct SettingsValues;
}

namespace app {

class SoundBoard;

class SoundSettings {
public:
    explicit SoundSettings(SoundBoard& sound);

private:
    void Apply(const Corvanith::GameName::SettingsValues& values);

    SoundBoard& sound_;
    engine::EventConnection changed_;
};

}  // namespace app
