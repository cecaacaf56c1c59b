#pragma once
// The slow clock a helper takes its decisions on: ready once game time reaches NextTick, and
// each tick puts the next one TickInterval seconds later. NextTick starts at 0, so the first
// check is always ready.

#include "engine/loop/Engine.h"

namespace Corvanith::GameName {

struct AISpecs {
    // Seconds between two ticks.
    float TickInterval = 1.0f;
    // Game time of the next tick.
    float NextTick = 0.0f;

    // True when the next tick is due.
    bool TickReady() const { return NextTick <= engine::Time().time; }
    // Schedules the next tick one interval from now.
    void Tick() { NextTick = engine::Time().time + TickInterval; }

    static void Describe(auto& type) {
        type.Field("TickInterval", &AISpecs::TickInterval);
        type.Field("NextTick", &AISpecs::NextTick);
    }
};

}  // namespace Corvanith::GameName
