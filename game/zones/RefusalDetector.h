#pragma once
// Tells when a pad turns the player away: on walking onto a drop point (a transfer trigger that
// fills a storage) or a drop zone that takes nothing of what the character carries, its carried
// stack or its count (a belt's drop zone: a count of another type than its belt takes), the
// pad's transform is announced as a refusal on the gameplay hub. A pad is judged once, as the
// character arrives; leaving and coming back judges it again. Carrying nothing is never
// refused, and pickups are never judged.

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "game/logistics/TransportableStorage.h"
#include "game/zones/IItemStorage.h"

namespace engine {
class Collider;
}

namespace Corvanith::GameName {

class ZoneBase;

class RefusalDetector : public engine::Component {
public:
    // Whether the pad behind `pad` would take nothing of what is carried; false for a collider
    // that belongs to no drop pad.
    bool Refuses(const engine::Collider& pad) const;

    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool BeltTakes(ZoneBase& zone) const;

    // The character's carried stack and count (found on this object).
    engine::Handle<TransportableStorage> _stack;
    IItemStorage* _count = nullptr;
};

}  // namespace Corvanith::GameName
