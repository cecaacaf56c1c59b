#pragma once
// The base of every interaction zone. The zone's object (or a descendant) carries a trigger
// collider tagged "Zone"; the player finds the zone through it and talks to it through the
// receiver and extractor contracts.

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "game/data/ZoneType.h"

namespace Corvanith::GameName {

class ZoneBase : public engine::Component {
public:
    DataObjects::ZoneType zoneType = DataObjects::ZoneType::Pickup;

    virtual void OnEnter(engine::Collider& /*c*/) { playerInZone = true; }
    virtual void OnExit(engine::Collider& /*c*/) { playerInZone = false; }
    bool PlayerInZone() const { return playerInZone; }

    static void Describe(auto& type) { type.Field("zoneType", &ZoneBase::zoneType); }

protected:
    bool playerInZone = false;
};

}  // namespace Corvanith::GameName
