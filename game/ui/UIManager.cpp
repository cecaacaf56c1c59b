/*
 * Turns button clicks and the upgrade event into panel switches. The buttons are connected once in
 * Start and stay connected while the component is disabled, whereas the upgrade event is followed
 * only between enable and disable. Opening and closing touch the shop panel alone, so the two tabs
 * keep their state.
 */
#include "game/ui/UIManager.h"

#include "game/economy/GameplayEvents.h"
#include "game/ui/UINavigationController.h"

namespace Corvanith::GameName {

namespace {
void SetActive(engine::Handle<engine::GameObject>& object, bool value) {
    if (engine::GameObject* go = object.Get()) go->SetActive(value);
}
}  // namespace

void UIManager::OnClick(engine::Handle<engine::Button>& button, void (UIManager::*action)()) {
    // A button that is not set is skipped; the stored connection keeps the click handler attached.
    if (engine::Button* b = button.Get())
        _buttonConnections.push_back(b->onClick.Connect([this, action] { (this->*action)(); }));
}

void UIManager::Start() {
    OnClick(upgradeCloseButton, &UIManager::CloseShop);
    OnClick(buyableCloseButton, &UIManager::CloseShop);
    OnClick(UpgradeButton, &UIManager::OpenUpgradePanel);
    OnClick(BuyableButton, &UIManager::OpenBuyablePanel);
}

void UIManager::OnEnable() {
    _upgradeEventConnection = GameplayEvents::UpgradeEvent.Connect([this] { OpenShop(); });
}

void UIManager::OnDisable() { _upgradeEventConnection = {}; }

void UIManager::OpenShop() {
    SetActive(ShopPanel, true);
    // The event goes out even when no shop panel is set.
    GameplayEvents::SendShopOpenEvent();
}

void UIManager::CloseShop() {
    SetActive(ShopPanel, false);
    GameplayEvents::SendCloseShopEvent();
}

void UIManager::OpenUpgradePanel() {
    SetActive(upgradePanel, true);
    SetActive(buyablePanel, false);
}

void UIManager::OpenBuyablePanel() {
    SetActive(buyablePanel, true);
    SetActive(upgradePanel, false);
}

}  // namespace Corvanith::GameName
