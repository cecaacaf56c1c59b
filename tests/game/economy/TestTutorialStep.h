#pragma once
// A tutorial step reduced to what the level registry sees of one: an id, a state, the state
// notification and the initialisation. It remembers every state it was initialised with.

#include <string>
#include <vector>

#include "game/tutorial/FTUEBaseItem.h"

namespace economytest {

class TestTutorialStep : public Corvanith::GameName::FTUEBaseItem {
public:
    void SetID(std::string id) { _id = std::move(id); }
    // An undecided saved state means the step's default, locked.
    void Initialize(DataObjects::FTUEState state) override {
        received.push_back(state);
        SetState(state == DataObjects::FTUEState::Default ? DataObjects::FTUEState::Locked : state);
    }
    void SetState(DataObjects::FTUEState state) {
        _state = state;
        OnStateChanged.Raise(state);
    }
    std::vector<DataObjects::FTUEState> received;
};

}  // namespace economytest
