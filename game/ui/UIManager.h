#pragma once
// Opens the shop when the player walks into the upgrade zone, closes it from either close
// button, and switches between the upgrade and the buyable tab. Opening keeps the tab last
// shown. Opening and closing are announced on the gameplay hub (the tutorial listens).

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace Corvanith::GameName {

class UINavigationController;

class UIManager : public engine::Component {
public:
    engine::Handle<UINavigationController> navigationController;  // kept, not used
    engine::Handle<engine::GameObject> upgradePanel;
    engine::Handle<engine::GameObject> buyablePanel;
    engine::Handle<engine::GameObject> ShopPanel;
    engine::Handle<engine::Button> upgradeCloseButton;
    engine::Handle<engine::Button> buyableCloseButton;
    engine::Handle<engine::Button> UpgradeButton;
    engine::Handle<engine::Button> BuyableButton;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void OpenShop();
    void CloseShop();
    void OpenUpgradePanel();
    void OpenBuyablePanel();

    static void Describe(auto& type) {
        type.Field("navigationController", &UIManager::navigationController);
        type.Field("upgradePanel", &UIManager::upgradePanel);
        type.Field("buyablePanel", &UIManager::buyablePanel);
        type.Field("ShopPanel", &UIManager::ShopPanel);
        type.Field("upgradeCloseButton", &UIManager::upgradeCloseButton);
        type.Field("buyableCloseButton", &UIManager::buyableCloseButton);
        type.Field("UpgradeButton", &UIManager::UpgradeButton);
        type.Field("BuyableButton", &UIManager::BuyableButton);
    }

private:
    // Calls `action` on every click of `button` for as long as this manager lives.
    void OnClick(engine::Handle<engine::Button>& button, void (UIManager::*action)());

    engine::EventConnection _upgradeEventConnection;
    std::vector<engine::EventConnection> _buttonConnections;
};

}  // namespace Corvanith::GameName
