#pragma once
// The tutorial step that waits for the shop to open, and with it ends the whole tutorial: the
// completion flag is stored before the step's own state, so a crash in between never leaves a
// finished tutorial that would start again.

#include "game/economy/GameplayEvents.h"
#include "game/tutorial/EventDrivenFTUE.h"
#include "game/tutorial/FTUEController.h"

namespace Corvanith::GameName {

class UpgradeZoneFTUE : public EventDrivenFTUE {
public:
    static void Describe(auto& type) {
        FTUEBaseItem::Describe(type);
        type.Inject(&UpgradeZoneFTUE::ftueController);
    }

protected:
    engine::Event<>& Trigger() const override { return GameplayEvents::ShopOpenEvent; }
    void BeforeCompletion() override {
        if (ftueController) ftueController->FinishTutorial();
    }

private:
    FTUEController* ftueController = nullptr;  // filled by the container
};

}  // namespace Corvanith::GameName
