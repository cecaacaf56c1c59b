/*
 * Keeps popups on a stack and hides a retired one through a coroutine that waits a frame. That
 * coroutine then activates whatever is on top, so pushes and pops made during the wait decide what
 * is shown.
 */
#include "game/ui/UINavigationController.h"

namespace Corvanith::GameName {

void UINavigationController::Push(engine::GameObject* popup, bool newFlow, bool shouldActivateImmediately) {
    if (newFlow)
        Pop();
    else if (!navigationStack.empty())
        DeactivatePopup(navigationStack.back().Get());
    navigationStack.emplace_back(popup);
    popUpEnabled = true;
    if (shouldActivateImmediately && popup) popup->SetActive(true);
}

void UINavigationController::Pop() {
    if (navigationStack.empty()) return;
    // Copied before the pop, which destroys the stack's own handle.
    engine::Handle<engine::GameObject> top = navigationStack.back();
    navigationStack.pop_back();
    DeactivatePopup(top.Get());
}

void UINavigationController::DeactivatePopup(engine::GameObject* popup) {
    StartCoroutine(RunPopupDestroy(engine::Handle<engine::GameObject>(popup)));
}

void UINavigationController::ActivatePopup(engine::GameObject* popup) {
    if (popup) popup->SetActive(true);
}

engine::Co UINavigationController::RunPopupDestroy(engine::Handle<engine::GameObject> popup) {
    co_await engine::NextFrame{};
    if (engine::GameObject* go = popup.Get()) go->SetActive(false);
    // After a Push over another popup, the new one is already on top here and gets activated, even
    // if Push was told not to.
    if (navigationStack.empty())
        popUpEnabled = false;
    else
        ActivatePopup(navigationStack.back().Get());
}

}  // namespace Corvanith::GameName
