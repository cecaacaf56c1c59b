#pragma once
// A skeleton truck on a state machine: it registers an idle, a moving and a parking state
// whose callbacks do nothing yet, and nothing requests moving or parking, so it sits in IDLE.
// The scene provides nothing but the component.

#include <optional>

#include "engine/scene/Component.h"
#include "game/actors/StateMachine.h"

namespace Corvanith::GameName {

class DemoTruck : public engine::Component {
public:
    enum class TruckState { IDLE = 0, MOVING = 1, PARKING = 2, SIZE = 3 };

    // The truck's states; nullptr before start-up.
    const StateMachine* GetStateMachine() const { return m_stateMachine ? &*m_stateMachine : nullptr; }

    void Start() override;
    void Update() override;

    static void Describe(auto& /*type*/) {}

private:
    void OnIdleEnter() {}
    void OnMovingEnter() {}
    void OnMovingUpdate() {}
    void OnMovingExit() {}
    void OnParkingEnter() {}
    void OnParkingUpdate() {}

    std::optional<StateMachine> m_stateMachine;
};

}  // namespace Corvanith::GameName
