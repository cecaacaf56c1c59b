#pragma once
// A holding block: the item stays where the previous block left it, unchanged, for a while.

#include "game/logistics/BaseConveyorBlock.h"

namespace Corvanith::GameName {

class ConverterBlock : public BaseConveyorBlock {
public:
    float GetUnitDuration() const override { return _duration; }
    void Process(float /*progress*/, Transportable& /*item*/) override {}

    void SetDuration(float seconds) { _duration = seconds; }

    static void Describe(auto& type) { type.Field("_duration", &ConverterBlock::_duration); }

private:
    float _duration = 1.0f;
};

}  // namespace Corvanith::GameName
