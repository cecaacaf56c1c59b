#include "game/GameTypes.h"

#include "engine/EngineTypes.h"
#include "engine/assets/FieldCodec.h"
#include "analytics/AnalyticsTypes.h"
#include "framework/FrameworkTypes.h"
#include "game/data/ItemDatabase.h"
#include "game/data/StatDatabase.h"
#include "game/composition/FactoryInstaller.h"
#include "game/composition/GameInstaller.h"
#include "game/economy/GameManager.h"
#include "game/economy/LevelManager.h"
#include "game/economy/StatManager.h"
#include "game/economy/UnlockTrigger.h"
#include "game/economy/UnlockableObject.h"
#include "game/logistics/MoneyPile.h"
#include "game/logistics/SalesTrigger.h"
#include "game/logistics/TransferTrigger.h"
#include "game/logistics/Transportable.h"
#include "game/logistics/TransportableStorage.h"
#include "game/tools/ScaleStepAnim.h"

namespace Corvanith::GameName {

void RegisterAllTypes(engine::TypeRegistry& registry) {
    engine::RegisterEngineTypes(registry);
    Lite::RegisterFrameworkTypes(registry);
    Analytics::RegisterAnalyticsTypes(registry);
    registry.RegisterAsset<ItemDatabase>("ItemDatabase");
    registry.RegisterAsset<StatDatabase>("StatDatabase");
    registry.RegisterComponent<GameInstaller>("GameInstaller");
    registry.RegisterComponent<FactoryInstaller>("FactoryInstaller");
    registry.RegisterComponent<GameManager>("GameManager");
    registry.RegisterComponent<StatManager>("StatManager");
    registry.RegisterComponent<LevelManager>("LevelManager");
    registry.RegisterComponent<UnlockableBase>("UnlockableBase");
    registry.RegisterComponent<UnlockableObject>("UnlockableObject");
    registry.RegisterComponent<UnlockTrigger>("UnlockTrigger");
    registry.RegisterComponent<TriggerNotifyUnlockable>("TriggerNotifyUnlockable");
    registry.RegisterComponent<Transportable>("Transportable");
    registry.RegisterComponent<ItemBase>("ItemBase");
    registry.RegisterComponent<TransportableStorage>("TransportableStorage");
    registry.RegisterComponent<TransferTrigger>("TransferTrigger");
    registry.RegisterComponent<SalesTrigger>("SalesTrigger");
    registry.RegisterComponent<MoneyPile>("MoneyPile");
    registry.RegisterComponent<ScaleStepAnim>("ScaleStepAnim");
}

}  // namespace Corvanith::GameName
