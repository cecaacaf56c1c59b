/*
 * Runs per-state callbacks from four parallel tables that share one index. SetState only writes
 * m_NextState; Update compares it with m_currentState, and a difference is what makes a
 * transition. Update must therefore run for a request to take effect, while FixedUpdate works on
 * whatever state the last Update left.
 */
#include "game/actors/StateMachine.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"

namespace Corvanith::GameName {

// A negative count is treated as 0. The other three tables take their size from m_onEnterFunc,
// which works because the header declares it first; members are initialised in declaration order.
StateMachine::StateMachine(int nStates, bool debug)
    : m_debug(debug),
      m_onEnterFunc(static_cast<std::size_t>(std::max(0, nStates))),
      m_onExitFunc(m_onEnterFunc.size()),
      m_onUpdateFunc(m_onEnterFunc.size()),
      m_onFixedUpdateFunc(m_onEnterFunc.size()) {}

void StateMachine::CheckIndex(int state, const char* what) const {
    if (state >= 0 && state < StateCount()) return;
    throw std::out_of_range(
        fmt::format("StateMachine: {}: state index {} is out of range 0..{}", what, state, StateCount() - 1));
}

void StateMachine::RegisterState(int state, Function onEnter, Function onUpdate, Function onExit,
                                 Function onFixedUpdate) {
    CheckIndex(state, "RegisterState");
    const auto i = static_cast<std::size_t>(state);
    m_onEnterFunc[i] = std::move(onEnter);
    m_onUpdateFunc[i] = std::move(onUpdate);
    m_onExitFunc[i] = std::move(onExit);
    m_onFixedUpdateFunc[i] = std::move(onFixedUpdate);
}

void StateMachine::SetState(int state) {
    m_NextState = state;
    if (m_debug) engine::Log::Info(fmt::format("SET From {} to {}", m_currentState, m_NextState));
}

void StateMachine::Update() {
    // The request is read once: a SetState made by the exit or enter callback stays pending
    // for the next Update instead of redirecting this transition. Callbacks are called on
    // copies, so one may re-register its own state while it runs.
    const int next = m_NextState;
    const bool pending = next != m_currentState;
    // Checked before the clock or any state is touched, so a throw changes nothing. Before the
    // first SetState both indices are -1, nothing is pending, and the check on -1 throws.
    CheckIndex(pending ? next : m_currentState, pending ? "Update (requested state)" : "Update (no state set)");
    m_time += engine::Time().deltaTime;
    if (pending) {
        if (m_currentState >= 0) Execute(Function(m_onExitFunc[static_cast<std::size_t>(m_currentState)]));
        if (m_debug) engine::Log::Info(fmt::format("From {} to {}", m_currentState, next));
        m_lastState = m_currentState;
        m_currentState = next;
        Execute(Function(m_onEnterFunc[static_cast<std::size_t>(m_currentState)]));
        // Reset after the enter callback, so exit and enter both still read the old state's time,
        // while the update below starts from 0.
        m_time = 0.0f;
        m_timeFixed = 0.0f;
    }
    Execute(Function(m_onUpdateFunc[static_cast<std::size_t>(m_currentState)]));
}

void StateMachine::FixedUpdate() {
    if (m_currentState < 0) return;
    m_timeFixed += engine::Time().fixedDeltaTime;
    Execute(Function(m_onFixedUpdateFunc[static_cast<std::size_t>(m_currentState)]));
}

void StateMachine::Execute(const Function& func) const {
    if (func) func();
}

}  // namespace Corvanith::GameName
