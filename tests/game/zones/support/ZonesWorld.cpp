/*
 * Constructs the base world as zones, then registers TestMover in the global type registry under
 * the key ZonesTestMover.
 */
#include "game/zones/support/ZonesWorld.h"

#include "engine/assets/FieldCodec.h"
#include "engine/assets/TypeRegistry.h"
#include "game/zones/support/TestMover.h"

namespace zonestest {

ZonesWorld::ZonesWorld(const std::filesystem::path& dataFolder) : GameWorld("zones", dataFolder) {
    engine::TypeRegistry::Global().RegisterComponent<TestMover>("ZonesTestMover");
}

}  // namespace zonestest
