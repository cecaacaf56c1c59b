/*
 * Serves every kind of settings row with one class, `setting` choosing what the buttons change and
 * what is displayed. A press only changes the shared Settings; the row redraws through the Changed
 * event, which hands the new values to Show. All connections last from enable to disable.
 */
#include "game/ui/SettingsRow.h"

#include "game/settings/Settings.h"

namespace Corvanith::GameName {
namespace {

const char* OnOff(bool on) { return on ? "ON" : "OFF"; }

}  // namespace

// Connected on enable, not at Start: a click may come in the very frame the panel opens, before
// the rows have started.
void SettingsRow::OnEnable() {
    const auto connect = [this](engine::Handle<engine::Button>& button, std::function<void()> action) {
        if (engine::Button* b = button.Get()) _buttonConnections.push_back(b->onClick.Connect(std::move(action)));
    };
    connect(down, [this] { Step(-1); });
    connect(up, [this] { Step(1); });
    connect(toggle, [this] { Press(); });
    Settings& settings = Settings::Shared();
    _changedConnection = settings.Changed.Connect([this](const SettingsValues& values) { Show(values); });
    // Changes made while the row was disabled did not reach it, so it draws the current values
    // once here.
    Show(settings.values());
}

void SettingsRow::OnDisable() {
    // OnEnable appends a connection per button each time; if the old ones stayed, one press after
    // reopening would step the volume twice.
    _buttonConnections.clear();
    _changedConnection = {};
}

// Rows of any other kind ignore the step, as neither test matches.
void SettingsRow::Step(int steps) const {
    Settings& settings = Settings::Shared();
    if (setting == SettingKind::MusicVolume) settings.StepMusic(steps);
    if (setting == SettingKind::EffectsVolume) settings.StepEffects(steps);
}

void SettingsRow::Press() const {
    Settings& settings = Settings::Shared();
    switch (setting) {
        // Flips the stored value, not the text on the button, so the row's display never decides
        // the outcome.
        case SettingKind::Mute: settings.SetMuted(!settings.values().muted); break;
        case SettingKind::Fullscreen: settings.SetFullscreen(!settings.values().fullscreen); break;
        case SettingKind::FrameRateCap: settings.CycleFrameRateCap(); break;
        // Volumes change only through Step, so a toggle press on such a row does nothing.
        case SettingKind::MusicVolume:
        case SettingKind::EffectsVolume: break;
    }
}

void SettingsRow::Show(const SettingsValues& values) {
    // Either may be null: volume rows write only the label and the others only the button, so each
    // case tests just the one it uses.
    engine::TextLabel* label = value.Get();
    engine::Button* button = toggle.Get();
    switch (setting) {
        case SettingKind::MusicVolume:
            if (label) label->text = VolumeText(values.musicVolume);
            break;
        case SettingKind::EffectsVolume:
            if (label) label->text = VolumeText(values.effectsVolume);
            break;
        case SettingKind::Mute:
            if (button) button->label = OnOff(values.muted);
            break;
        case SettingKind::Fullscreen:
            if (button) button->label = OnOff(values.fullscreen);
            break;
        case SettingKind::FrameRateCap:
            if (button) button->label = FrameRateCapText(values.frameRateCap);
            break;
    }
}

}  // namespace Corvanith::GameName
