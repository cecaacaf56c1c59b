#pragma once
// Opens the shop: every time the player enters this trigger volume it raises the upgrade
// gameplay event. Leaving does nothing.

#include "engine/scene/Component.h"

namespace engine {
class Collider;
}

namespace Corvanith::GameName {

class UpgradeZone : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Corvanith::GameName
