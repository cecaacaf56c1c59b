/*
 * Ties the shop, money, settings and storage display classes to the names they are registered
 * under. It runs as one flat list, with the record databases going in as assets and the rest as
 * components.
 */
#include "game/ui/UiTypes.h"

#include "engine/assets/FieldCodec.h"
#include "game/economy/GameManager.h"
#include "game/economy/StatManager.h"
#include "game/logistics/TransportableStorage.h"
#include "game/ui/BuyableItem.h"
#include "game/ui/BuyableItemDataBase.h"
#include "game/ui/FaceTowardsCamera.h"
#include "game/ui/MoneyDisplayText.h"
#include "game/ui/MoneyPopup.h"
#include "game/ui/MoneyPopupSpawner.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/SettingsRow.h"
#include "game/ui/StorageDisplay.h"
#include "game/ui/TempUI.h"
#include "game/ui/UIManager.h"
#include "game/ui/UINavigationController.h"
#include "game/ui/UpgradeItem.h"
#include "game/ui/UpgradeItemDataBase.h"
#include "game/ui/UpgradeItemsManager.h"

namespace Corvanith::GameName {

// Some component headers only forward-declare the classes they point to, such as GameManager in
// TempUI and TransportableStorage in StorageDisplay, so the full headers are included in this
// file.
void RegisterUiTypes(engine::TypeRegistry& registry) {
    registry.RegisterAsset<UpgradeItemDataBase>("UpgradeItemDataBase");
    registry.RegisterAsset<BuyableItemDataBase>("BuyableItemDataBase");
    // Each name is a separate literal: renaming a class leaves its registered name as it was.
    registry.RegisterComponent<UIItem>("UIItem");
    // Registered apart from UIItem although it describes the same fields, because its press and
    // price handling differ.
    registry.RegisterComponent<UpgradeItem>("UpgradeItem");
    registry.RegisterComponent<BuyableItem>("BuyableItem");
    registry.RegisterComponent<UpgradeItemsManager>("UpgradeItemsManager");
    registry.RegisterComponent<UIManager>("UIManager");
    registry.RegisterComponent<UINavigationController>("UINavigationController");
    registry.RegisterComponent<MoneyDisplayText>("MoneyDisplayText");
    registry.RegisterComponent<MoneyPopup>("MoneyPopup");
    registry.RegisterComponent<MoneyPopupSpawner>("MoneyPopupSpawner");
    registry.RegisterComponent<SettingsPanel>("SettingsPanel");
    registry.RegisterComponent<SettingsRow>("SettingsRow");
    registry.RegisterComponent<StorageDisplay>("StorageDisplay");
    registry.RegisterComponent<TempUI>("TempUI");
    registry.RegisterComponent<FaceTowardsCamera>("FaceTowardsCamera");
}

}  // namespace Corvanith::GameName
