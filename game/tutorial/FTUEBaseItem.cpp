/*
 * Holds a step's state and reports its changes. Construct registers the step with the level
 * manager, Initialize settles its starting state, and Show and Hide switch the pointers until
 * CompleteFTUE closes the step.
 */
#include "game/tutorial/FTUEBaseItem.h"

#include "engine/input/Keyboard.h"
#include "engine/loop/Engine.h"
#include "game/economy/GameplayEvents.h"
#include "game/economy/LevelManager.h"

namespace Corvanith::GameName {

using DataObjects::FTUEState;

void FTUEBaseItem::Construct(LevelManager* manager) {
    levelManager = manager;
    levelManager->AddFTUE(this);
    // Pointers placed active in the level stay hidden until Show.
    SetPointersActive(false);
}

void FTUEBaseItem::Show() {
    SetPointersActive(true);
    if (_canZoom) GameplayEvents::InvokeCameraAction(&transform());
}

void FTUEBaseItem::Hide() { SetPointersActive(false); }

void FTUEBaseItem::SetPointersActive(bool active) {
    if (engine::GameObject* arrow = _arrow.Get()) arrow->SetActive(active);
    if (engine::GameObject* hint = _hint.Get()) hint->SetActive(active);
}

void FTUEBaseItem::CompleteFTUE() {
    Hide();
    // The state is set before completion is reported, so listeners to OnCompletedAction already
    // read UnLocked.
    SetUnlockState(FTUEState::UnLocked);
    OnCompletedAction.Raise(this);
}

// Goes through SetUnlockState, so loading a state raises OnStateChanged as well.
void FTUEBaseItem::Initialize(FTUEState state) { SetUnlockState(state == FTUEState::Default ? defaultState : state); }

void FTUEBaseItem::SetUnlockState(FTUEState state) {
    _state = state;
    OnStateChanged.Raise(state);
}

void FTUEBaseItem::Update() {
    engine::Engine& e = engine::Engine::Current();
    // A player must not be able to skip steps; only a developer build reacts to the key.
    if (e.developerMode() && e.keyboard().GetKeyUp(engine::Key::V)) SetUnlockState(FTUEState::UnLocked);
}

}  // namespace Corvanith::GameName
