#pragma once
// One row of the settings panel. A volume row steps its volume by a tenth with its down and up
// buttons and shows it as a percentage in its value label; a switch row (mute, full screen)
// flips its setting and a cycle row (frame-rate cap) moves to the next cap, both showing the
// value as their button's label. The row shows the shared settings whenever it is enabled and
// follows every change while it is (the window's full-screen key changes them too).

#include <array>
#include <functional>
#include <vector>

#include "engine/assets/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

namespace Corvanith::GameName {

struct SettingsValues;

enum class SettingKind { MusicVolume, EffectsVolume, Mute, Fullscreen, FrameRateCap };
constexpr auto EnumNames(SettingKind) {
    return std::array{engine::EnumName{"MusicVolume", SettingKind::MusicVolume},
                      engine::EnumName{"EffectsVolume", SettingKind::EffectsVolume},
                      engine::EnumName{"Mute", SettingKind::Mute},
                      engine::EnumName{"Fullscreen", SettingKind::Fullscreen},
                      engine::EnumName{"FrameRateCap", SettingKind::FrameRateCap}};
}

class SettingsRow : public engine::Component {
public:
    SettingKind setting = SettingKind::MusicVolume;
    // Volume rows.
    engine::Handle<engine::Button> down;
    engine::Handle<engine::Button> up;
    engine::Handle<engine::TextLabel> value;
    // Switch and cycle rows.
    engine::Handle<engine::Button> toggle;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(auto& type) {
        type.Field("setting", &SettingsRow::setting);
        type.Field("down", &SettingsRow::down);
        type.Field("up", &SettingsRow::up);
        type.Field("value", &SettingsRow::value);
        type.Field("toggle", &SettingsRow::toggle);
    }

private:
    // Moves a volume row's volume by `steps` tenths.
    void Step(int steps) const;
    // Flips a switch row, moves a cycle row on.
    void Press() const;
    void Show(const SettingsValues& values);

    std::vector<engine::EventConnection> _buttonConnections;
    engine::EventConnection _changedConnection;
};

}  // namespace Corvanith::GameName
