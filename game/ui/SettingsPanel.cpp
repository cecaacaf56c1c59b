/*
 * Connects the two buttons at start to methods that switch the panel object's active flag; that
 * flag is the only record of whether the panel is open.
 */
#include "game/ui/SettingsPanel.h"

namespace Corvanith::GameName {

// A button the level leaves unset is skipped, so the panel works with either one absent.
void SettingsPanel::OnClick(engine::Handle<engine::Button>& button, void (SettingsPanel::*action)()) {
    if (engine::Button* b = button.Get())
        _buttonConnections.push_back(b->onClick.Connect([this, action] { (this->*action)(); }));
}

void SettingsPanel::Start() {
    OnClick(openButton, &SettingsPanel::Toggle);
    OnClick(closeButton, &SettingsPanel::Close);
}

void SettingsPanel::Toggle() {
    if (engine::GameObject* go = panel.Get()) go->SetActive(!go->activeSelf());
}

void SettingsPanel::Close() {
    if (engine::GameObject* go = panel.Get()) go->SetActive(false);
}

bool SettingsPanel::IsOpen() const {
    const engine::GameObject* go = panel.Get();
    return go && go->activeSelf();
}

}  // namespace Corvanith::GameName
