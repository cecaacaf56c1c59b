#pragma once
// The base of every tutorial step, as far as the level state registry needs it: an id, a
// state, a notification of state changes, and the initialisation with the saved state. The
// tutorial's own behaviour (showing, arrows, completion) builds on top of it.

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/data/FTUEState.h"

namespace Corvanith::GameName {

class FTUEBaseItem : public engine::Component {
public:
    // Raised with the new state whenever the step's state is set.
    engine::Event<DataObjects::FTUEState> OnStateChanged;

    // The step's id in the registry and the save file.
    const std::string& GetID() const { return _id; }
    // The current state.
    DataObjects::FTUEState State() const { return _state; }
    // Takes the saved state (Default when none is saved).
    virtual void Initialize(DataObjects::FTUEState state) = 0;

protected:
    std::string _id;
    DataObjects::FTUEState _state = DataObjects::FTUEState::Default;
};

}  // namespace Corvanith::GameName
