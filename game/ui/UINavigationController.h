#pragma once
// A stack of popups: pushing retires the one on top (or replaces it for a new flow), popping
// retires the top and brings back the one below. A retired popup is deactivated on the next
// frame, not destroyed; then the popup left on top, if any, is activated again.

#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Corvanith::GameName {

class UINavigationController : public engine::Component {
public:
    // The controller created last; nullptr once it is gone.
    static inline UINavigationController* instance = nullptr;
    // True while a popup is on the stack.
    static inline bool popUpEnabled = false;

    std::vector<engine::Handle<engine::GameObject>> navigationStack;

    void OnCreate() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

    void Push(engine::GameObject* popup, bool newFlow, bool shouldActivateImmediately);
    void Pop();
    // Starts retiring `popup` (deactivated on the next frame).
    void DeactivatePopup(engine::GameObject* popup);
    void ActivatePopup(engine::GameObject* popup);

private:
    engine::Co RunPopupDestroy(engine::Handle<engine::GameObject> popup);
};

}  // namespace Corvanith::GameName
