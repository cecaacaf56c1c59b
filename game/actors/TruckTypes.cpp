/*
 * Ties the strings "Truck" and "DeliveryGuy" to their component classes in the registry the caller
 * passes in.
 */
#include "game/actors/TruckTypes.h"

#include "engine/assets/FieldCodec.h"
#include "game/actors/DeliveryGuy.h"
#include "game/actors/Truck.h"

namespace Corvanith::GameName {

void RegisterTruckTypes(engine::TypeRegistry& registry) {
    registry.RegisterComponent<Truck>("Truck");
    registry.RegisterComponent<DeliveryGuy>("DeliveryGuy");
}

}  // namespace Corvanith::GameName
