#pragma once
// The settings panel on the HUD: its button opens and closes it, its close button closes it.
// The rows inside (SettingsRow) edit the settings. Opening it leaves the game running.

#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace Corvanith::GameName {

class SettingsPanel : public engine::Component {
public:
    engine::Handle<engine::GameObject> panel;
    engine::Handle<engine::Button> openButton;
    engine::Handle<engine::Button> closeButton;

    void Start() override;

    // Shows the panel when it is hidden, hides it when it shows.
    void Toggle();
    void Close();
    bool IsOpen() const;

    static void Describe(auto& type) {
        type.Field("panel", &SettingsPanel::panel);
        type.Field("openButton", &SettingsPanel::openButton);
        type.Field("closeButton", &SettingsPanel::closeButton);
    }

private:
    void OnClick(engine::Handle<engine::Button>& button, void (SettingsPanel::*action)());

    std::vector<engine::EventConnection> _buttonConnections;
};

}  // namespace Corvanith::GameName
