/*
 * Fills the registry it is given with the engine, framework, analytics and game types, so that a
 * caller needs one call before it builds scenes from files; the scene fuzzer makes it before
 * creating its engine. Lower layers go in first, then the game's data assets, then the groups that
 * keep their own lists, and last the components listed one by one. An entry ties a C++ type to a
 * string name. No state is kept here: everything ends up in the registry.
 */
#include "game/GameTypes.h"

#include "analytics/AnalyticsTypes.h"
#include "engine/EngineTypes.h"
#include "engine/assets/FieldCodec.h"
#include "framework/FrameworkTypes.h"
#include "game/actors/DroneTypes.h"
#include "game/actors/MyCharacterController.h"
#include "game/actors/Player.h"
#include "game/actors/PlayerAnimatorController.h"
#include "game/actors/RobotTypes.h"
#include "game/actors/TruckTypes.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/camera/CameraController.h"
#include "game/camera/PlayerFollower.h"
#include "game/composition/FactoryInstaller.h"
#include "game/composition/GameInstaller.h"
#include "game/data/ItemDatabase.h"
#include "game/data/StatDatabase.h"
#include "game/economy/GameManager.h"
#include "game/economy/LevelManager.h"
#include "game/economy/StatManager.h"
#include "game/economy/UnlockTrigger.h"
#include "game/economy/UnlockableObject.h"
#include "game/logistics/BeltAnimator.h"
#include "game/logistics/ConverterBlock.h"
#include "game/logistics/ConveyorGenerator.h"
#include "game/logistics/ConveyorSystem.h"
#include "game/logistics/MoneyPile.h"
#include "game/logistics/MoverBlock.h"
#include "game/logistics/SalesTrigger.h"
#include "game/logistics/ShippingBelt.h"
#include "game/logistics/SpawningMoverBlock.h"
#include "game/logistics/StampingMachine.h"
#include "game/logistics/TransferTrigger.h"
#include "game/logistics/Transportable.h"
#include "game/logistics/TransportableStorage.h"
#include "game/logistics/WaiterBlock.h"
#include "game/tools/RefusalFlash.h"
#include "game/tools/ReleaseModelSwap.h"
#include "game/tools/ScaleStepAnim.h"
#include "game/tools/SpawnOnButton.h"
#include "game/tools/TransportableGenerator.h"
#include "game/tutorial/TutorialTypes.h"
#include "game/ui/UiTypes.h"
#include "game/zones/ConveyorDropZone.h"
#include "game/zones/DeliveryZone.h"
#include "game/zones/DisposeZone.h"
#include "game/zones/DropZone.h"
#include "game/zones/GeneratorBase.h"
#include "game/zones/GeneratorZone.h"
#include "game/zones/OffloadArea.h"
#include "game/zones/PickupZone.h"
#include "game/zones/RefusalDetector.h"
#include "game/zones/SingleItemStorage.h"
#include "game/zones/StorageRenderer.h"
#include "game/zones/TriggerNotifyZone.h"
#include "game/zones/UpgradeZone.h"

namespace Corvanith::GameName {

void RegisterAllTypes(engine::TypeRegistry& registry) {
    engine::RegisterEngineTypes(registry);
    // Lite is found through the enclosing Corvanith namespace, so this is Corvanith::Lite.
    Lite::RegisterFrameworkTypes(registry);
    Analytics::RegisterAnalyticsTypes(registry);
    // The databases are data assets rather than components of a scene object, hence the different
    // call.
    registry.RegisterAsset<ItemDatabase>("ItemDatabase");
    registry.RegisterAsset<StatDatabase>("StatDatabase");
    // These five functions keep lists of their own. A new drone component, for example, belongs in
    // RegisterDroneTypes beside HelperDrone and DroneWobble, not in the list below.
    RegisterUiTypes(registry);
    RegisterTutorialTypes(registry);
    RegisterRobotTypes(registry);
    RegisterDroneTypes(registry);
    RegisterTruckTypes(registry);
    // From here on each name repeats its class name, but the compiler does not compare the two.
    // Renaming a class leaves the old string registered, and a copied line with only one half
    // edited ties a name to the wrong type.
    registry.RegisterComponent<GameInstaller>("GameInstaller");
    registry.RegisterComponent<FactoryInstaller>("FactoryInstaller");
    // Hands over the function itself under a label; the check does not run during registration.
    registry.SetSceneCheck("item catalogue", &FactoryInstaller::CheckCatalogue);
    registry.RegisterComponent<GameManager>("GameManager");
    registry.RegisterComponent<StatManager>("StatManager");
    registry.RegisterComponent<LevelManager>("LevelManager");
    // This component is the game's own, from game/analytics, so it is listed here and not left to
    // RegisterAnalyticsTypes.
    registry.RegisterComponent<AnalyticsManager>("AnalyticsManager");
    // UnlockableBase, TriggerNotifyUnlockable and ItemBase have no include of their own name
    // above. They arrive through other headers in that list, so removing an include that seems
    // unrelated can break their lines.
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
    registry.RegisterComponent<SpawnOnButton>("SpawnOnButton");
    registry.RegisterComponent<ReleaseModelSwap>("ReleaseModelSwap");
    registry.RegisterComponent<RefusalFlash>("RefusalFlash");
    registry.RegisterComponent<TransportableGenerator>("TransportableGenerator");
    // A line covers exactly the class in its template argument: this one does not bring in
    // GeneratorZone, which has its own entry below.
    registry.RegisterComponent<GeneratorBase>("GeneratorBase");
    registry.RegisterComponent<OffloadArea>("OffloadArea");
    registry.RegisterComponent<SingleItemStorage>("SingleItemStorage");
    registry.RegisterComponent<PickupZone>("PickupZone");
    registry.RegisterComponent<DropZone>("DropZone");
    registry.RegisterComponent<ConveyorDropZone>("ConveyorDropZone");
    registry.RegisterComponent<DeliveryZone>("DeliveryZone");
    registry.RegisterComponent<DisposeZone>("DisposeZone");
    registry.RegisterComponent<GeneratorZone>("GeneratorZone");
    registry.RegisterComponent<TriggerNotifyZone>("TriggerNotifyZone");
    registry.RegisterComponent<UpgradeZone>("UpgradeZone");
    registry.RegisterComponent<StorageRenderer>("StorageRenderer");
    registry.RegisterComponent<RefusalDetector>("RefusalDetector");
    // The player and camera parts are listed directly, while the robots, drones and trucks come
    // from the functions called above.
    registry.RegisterComponent<Player>("Player");
    registry.RegisterComponent<PlayerAnimatorController>("PlayerAnimatorController");
    registry.RegisterComponent<MyCharacterController>("MyCharacterController");
    registry.RegisterComponent<CameraController>("CameraController");
    registry.RegisterComponent<PlayerFollower>("PlayerFollower");
    registry.RegisterComponent<BeltAnimator>("BeltAnimator");
    registry.RegisterComponent<ConveyorGenerator>("ConveyorGenerator");
    registry.RegisterComponent<ConveyorSystem>("ConveyorSystem");
    registry.RegisterComponent<ConverterBlock>("ConverterBlock");
    registry.RegisterComponent<MoverBlock>("MoverBlock");
    registry.RegisterComponent<ShippingBelt>("ShippingBelt");
    registry.RegisterComponent<SpawningMoverBlock>("SpawningMoverBlock");
    registry.RegisterComponent<StampingMachine>("StampingMachine");
    // A further component needs its header among the includes as well as a line here, because the
    // template argument must be a known type.
    registry.RegisterComponent<WaiterBlock>("WaiterBlock");
}

}  // namespace Corvanith::GameName
