#pragma once
// Tells a zone when the player enters or leaves this trigger volume. The zone is the one on
// this object or its nearest ancestor, looked up on each contact until found, then kept.

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "game/zones/ZoneBase.h"

namespace engine {
class Collider;
}

namespace Corvanith::GameName {

class TriggerNotifyZone : public engine::Component {
public:
    // The zone told of contacts; nullptr until one is found.
    ZoneBase* Zone() const { return zone.Get(); }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Describe(auto& type) { type.Field("zone", &TriggerNotifyZone::zone); }

private:
    ZoneBase* FindZone();

    engine::Handle<ZoneBase> zone;
};

}  // namespace Corvanith::GameName
