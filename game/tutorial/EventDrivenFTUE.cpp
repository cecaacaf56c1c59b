/*
 * Ties a step's completion to the event its Trigger returns.
 */
#include "game/tutorial/EventDrivenFTUE.h"

#include "engine/scene/GameObject.h"

namespace Corvanith::GameName {

void EventDrivenFTUE::OnEnable() {
    _triggerListener = Trigger().Connect([this] { CompleteFTUE(); });
}

void EventDrivenFTUE::OnDisable() { _triggerListener.Disconnect(); }

void EventDrivenFTUE::CompleteFTUE() {
    // Returning before the disconnect keeps the listener, so a later event can still complete the
    // step.
    if (!gameObject().activeInHierarchy()) return;
    BeforeCompletion();
    FTUEBaseItem::CompleteFTUE();
    _triggerListener.Disconnect();
}

}  // namespace Corvanith::GameName
