#pragma once
// Applies the player's full-screen and frame-rate settings to the window: at start and after
// each change, whoever made it (the settings panel or the full-screen key). No cap also lets
// the swaps go without waiting for the display.

#include "engine/core/Event.h"

namespace Corvanith::GameName {
struct SettingsValues;
}

namespace app {

class Window;

class WindowSettings {
public:
    explicit WindowSettings(Window& window);

    // Frames per second the loop may show at most; 0 for no cap.
    int frameRateCap() const { return frameRateCap_; }
    // Switches full screen through the settings, so the panel and the file follow.
    static void ToggleFullscreen();

private:
    void Apply(const Corvanith::GameName::SettingsValues& values);

    Window& window_;
    int frameRateCap_ = 0;
    engine::EventConnection changed_;
};

}  // namespace app
