#pragma once
// The base of the steps that complete on a moment of the gameplay event hub: they listen only
// while enabled (the controller enables only the step on show), ignore the moment while their
// object is inactive, and stop listening once they have completed.

#include "engine/core/Event.h"
#include "game/tutorial/FTUEBaseItem.h"

namespace Corvanith::GameName {

class EventDrivenFTUE : public FTUEBaseItem {
public:
    void OnEnable() override;
    void OnDisable() override;
    void CompleteFTUE() override;

protected:
    // The hub event that completes the step.
    virtual engine::Event<>& Trigger() const = 0;
    // Runs after the activity check and before the base completion.
    virtual void BeforeCompletion() {}

private:
    engine::EventConnection _triggerListener;
};

}  // namespace Corvanith::GameName
