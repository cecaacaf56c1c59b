#pragma once
// A holding block that stamps: the first time an unsellable item reaches it, the item becomes
// sellable and the stamper's "Stamp" trigger fires. The item is not moved. (The belt also shows
// the item's sticker while it is in a waiting block.)

#include "engine/animation/Animator.h"
#include "engine/core/Handle.h"
#include "game/logistics/BaseConveyorBlock.h"

namespace Corvanith::GameName {

class WaiterBlock : public BaseConveyorBlock {
public:
    static constexpr const char* StampTrigger = "Stamp";

    float GetUnitDuration() const override { return _duration; }
    void Process(float progress, Transportable& item) override;

    void SetDuration(float seconds) { _duration = seconds; }
    void SetStamperAnimator(engine::Animator* animator) { _stamperAnimator = animator; }

    static void Describe(auto& type) {
        type.Field("_duration", &WaiterBlock::_duration);
        type.Field("_stamperAnimator", &WaiterBlock::_stamperAnimator);
    }

private:
    float _duration = 1.0f;
    engine::Handle<engine::Animator> _stamperAnimator;  // optional
};

}  // namespace Corvanith::GameName
