#pragma once
// A small table-driven state machine that its owner drives from its own per-frame update (and,
// if it wants, from its physics step). Each state is an integer index, usually a value of the
// owner's enumeration, with up to four callbacks: enter, update, exit and physics update.
//
// SetState only records a request; the change is carried out at the start of the next Update
// (exit, log line, enter, time reset, then the new state's update), so a callback can request a
// change without the machine re-entering itself, and one Update makes at most one transition.
// The last request before an Update wins; a request for the current state changes nothing.
// The machine also measures how long the current state has lasted, in frame time and in
// physics time, read from the engine clock.
//
// An index outside 0 .. nStates - 1 is a programming error: RegisterState rejects it, and so
// does Update when it would make it the current state (also Update before any SetState); both
// throw std::out_of_range and leave the machine as it was.

#include <concepts>
#include <functional>
#include <type_traits>
#include <vector>

namespace Corvanith::GameName {

// Owner enumerations whose values are state indices.
template <class T>
concept StateEnum = std::is_enum_v<T>;

class StateMachine {
public:
    // A state callback: no argument, no result (bound to a method of the owner).
    using Function = std::function<void()>;

    // A machine of `nStates` states with no callbacks and no state yet; `debug` logs requests
    // and transitions.
    StateMachine(int nStates, bool debug);

    // Sets the four callbacks of a state (each may be empty), replacing earlier ones.
    void RegisterState(int state, Function onEnter = {}, Function onUpdate = {}, Function onExit = {},
                       Function onFixedUpdate = {});
    // Requests a change to `state`, carried out at the next Update.
    void SetState(int state);
    // True when `state` is the current state (a pending request does not count).
    bool IsState(int state) const { return state == m_currentState; }
    // The current state; -1 before the first transition.
    int GetState() const { return m_currentState; }
    // The state left by the last transition; -1 before the second one.
    int GetLastState() const { return m_lastState; }
    // Frame time spent in the current state, seconds.
    float GetStateTime() const { return m_time; }
    // Physics time spent in the current state, seconds.
    float GetStateTimeFixed() const { return m_timeFixed; }
    // Once per frame: advances the state time, carries out a pending change, runs the update.
    void Update();
    // Once per physics step: advances the physics time and runs the physics callback; never
    // changes state, and does nothing before the first transition.
    void FixedUpdate();
    // Calls `func` when it is set.
    void Execute(const Function& func) const;

    // The same calls taking a value of the owner's enumeration.
    template <StateEnum State>
    void RegisterState(State state, Function onEnter = {}, Function onUpdate = {}, Function onExit = {},
                       Function onFixedUpdate = {}) {
        RegisterState(static_cast<int>(state), std::move(onEnter), std::move(onUpdate), std::move(onExit),
                      std::move(onFixedUpdate));
    }
    template <StateEnum State>
    void SetState(State state) {
        SetState(static_cast<int>(state));
    }
    template <StateEnum State>
    bool IsState(State state) const {
        return IsState(static_cast<int>(state));
    }

private:
    // Throws std::out_of_range unless `state` indexes the callback tables; `what` says where.
    void CheckIndex(int state, const char* what) const;
    int StateCount() const { return static_cast<int>(m_onEnterFunc.size()); }

    int m_currentState = -1;
    int m_NextState = -1;
    int m_lastState = -1;
    bool m_debug = false;
    std::vector<Function> m_onEnterFunc;
    std::vector<Function> m_onExitFunc;
    std::vector<Function> m_onUpdateFunc;
    std::vector<Function> m_onFixedUpdateFunc;
    float m_time = 0.0f;
    float m_timeFixed = 0.0f;
};

}  // namespace Corvanith::GameName
