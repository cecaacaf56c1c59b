#pragma once
// The base of every tutorial step: an id under which the level registry saves its state, an
// optional pointer arrow and an optional one-line screen hint shown while the step is on show,
// an optional camera zoom onto the step, and the completion report the tutorial controller
// listens to. Concrete steps decide
// when they are done and call CompleteFTUE.

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/data/FTUEState.h"
#include "game/economy/LevelManager.h"

namespace Corvanith::GameName {

class FTUEBaseItem : public engine::Component {
public:
    // Raised with the new state whenever the step's state is set (the registry saves it).
    engine::Event<DataObjects::FTUEState> OnStateChanged;
    // Raised with the step itself when it completes (the controller moves on).
    engine::Event<FTUEBaseItem*> OnCompletedAction;

    // The step's id in the registry and the save file.
    const std::string& GetID() const { return _id; }
    // The current state.
    DataObjects::FTUEState State() const { return _state; }
    bool CanZoom() const { return _canZoom; }

    // Shows the arrow and the hint and, when the step asks for it, points the camera at the step.
    virtual void Show();
    virtual void Hide();
    // Hides the step, marks it done and reports it.
    virtual void CompleteFTUE();
    // Takes the saved state; Default (nothing saved) means the step's own default state.
    virtual void Initialize(DataObjects::FTUEState state);
    // Sets the state and raises OnStateChanged, even when the state does not change.
    virtual void SetUnlockState(DataObjects::FTUEState state);

    // Developer shortcut: releasing V marks the step on show done without moving on.
    void Update() override;

    static void Describe(auto& type) {
        type.Construct(&FTUEBaseItem::Construct);
        type.Field("_id", &FTUEBaseItem::_id);
        type.Field("_arrow", &FTUEBaseItem::_arrow);
        type.Field("_hint", &FTUEBaseItem::_hint);
        type.Field("_canZoom", &FTUEBaseItem::_canZoom);
        type.Field("defaultState", &FTUEBaseItem::defaultState);
    }

protected:
    std::string _id;
    engine::Handle<engine::GameObject> _arrow;
    engine::Handle<engine::GameObject> _hint;  // a screen label saying what to do; shown and hidden with the arrow
    bool _canZoom = false;
    DataObjects::FTUEState _state = DataObjects::FTUEState::Locked;
    LevelManager* levelManager = nullptr;
    DataObjects::FTUEState defaultState = DataObjects::FTUEState::Locked;

private:
    void Construct(LevelManager* manager);
    // Switches the arrow and the hint, each when present.
    void SetPointersActive(bool active);
};

}  // namespace Corvanith::GameName
