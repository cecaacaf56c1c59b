/*
 * Copies the shared settings' volumes and mute flag to the board on construction and on each
 * Changed event; the board is held by reference and must outlive this object.
 */
#include "app/audio/SoundSettings.h"

#include "app/audio/SoundBoard.h"
#include "game/settings/Settings.h"

namespace app {

using Corvanith::GameName::Settings;
using Corvanith::GameName::SettingsValues;

SoundSettings::SoundSettings(SoundBoard& sound) : sound_(sound) {
    Settings& settings = Settings::Shared();
    Apply(settings.values());
    changed_ = settings.Changed.Connect([this](const SettingsValues& values) { Apply(values); });
}

void SoundSettings::Apply(const SettingsValues& values) {
    sound_.SetVolumes(values.musicVolume, values.effectsVolume, values.muted);
}

}  // namespace app
