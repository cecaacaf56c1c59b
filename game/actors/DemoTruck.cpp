/*
 * Builds the state machine in Start and drives it from Update. The machine is sized by SIZE, 3 for
 * states 0 to 2, and enters IDLE only after all three are registered.
 */
#include "game/actors/DemoTruck.h"

namespace Corvanith::GameName {

void DemoTruck::Start() {
    m_stateMachine.emplace(static_cast<int>(TruckState::SIZE), false);
    m_stateMachine->RegisterState(TruckState::IDLE, [this] { OnIdleEnter(); });
    m_stateMachine->RegisterState(
        TruckState::MOVING, [this] { OnMovingEnter(); }, [this] { OnMovingUpdate(); }, [this] { OnMovingExit(); });
    m_stateMachine->RegisterState(
        TruckState::PARKING, [this] { OnParkingEnter(); }, [this] { OnParkingUpdate(); });
    m_stateMachine->SetState(TruckState::IDLE);
}

void DemoTruck::Update() {
    // Empty until Start has run.
    if (m_stateMachine) m_stateMachine->Update();
}

}  // namespace Corvanith::GameName
