/*
 * Copies the settings' full-screen flag and frame-rate cap to the window, once at construction and
 * again on each change event.
 */
#include "app/window/WindowSettings.h"

#include "app/window/Window.h"
#include "game/settings/Settings.h"

namespace app {

using Corvanith::GameName::Settings;

WindowSettings::WindowSettings(Window& window) : window_(window) {
    Settings& settings = Settings::Shared();
    Apply(settings.values());
    changed_ = settings.Changed.Connect([this](const Corvanith::GameName::SettingsValues& values) { Apply(values); });
}

void WindowSettings::ToggleFullscreen() {
    Settings& settings = Settings::Shared();
    // Changes only the settings; the window follows through the change event and Apply().
    settings.SetFullscreen(!settings.values().fullscreen);
}

void WindowSettings::Apply(const Corvanith::GameName::SettingsValues& values) {
    window_.SetFullscreen(values.fullscreen);
    // A cap of 0 turns vsync off, while -1 leaves it on; FramePacer adds no wait for either.
    window_.SetVsync(values.frameRateCap != 0);
    frameRateCap_ = values.frameRateCap;
}

}  // namespace app
