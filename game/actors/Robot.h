#pragma once
// A robotic arm that moves items one at a time, without the player, from a source stack to a
// destination: a target stack (the item flies there through a transfer trigger) when one is
// set, otherwise a belt. Its cycle IDLE -> PICKUP -> ROTATE -> DROP -> IDLE runs on a state
// machine; each moving phase lasts EXIT_TIME animation seconds on a clock that runs at the
// speed stat's value, the rate the animator's clips are told to play at. The item is taken
// into the grip at the end of PICKUP and handed on at the end of DROP; the arm only starts a
// cycle while the source has an item and the destination can take one.
//
// The scene provides: `source` and `internal` (stacked storages: the feed and the grip), and
// either `target` with `trigger` (a transfer trigger that needs no from/to of its own) or
// `shippingBelt`; `animator` with the integer parameter "Value" (the state) and the float
// parameter "Speed"; `armBase`, the transform that swings between `targetRotation` (over the
// source) and `initialRotation` (over the destination), Euler degrees in its parent's frame;
// optionally `deliveryZone`, which the arm marks as robot-served, and `statName`.

#include <array>
#include <optional>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/assets/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "game/actors/StateMachine.h"
#include "game/logistics/ConveyorSystem.h"
#include "game/logistics/TransferTrigger.h"
#include "game/logistics/TransportableStorage.h"
#include "game/zones/DeliveryZone.h"

namespace Corvanith::GameName {

class StatManager;

class Robot : public engine::Component {
public:
    // The animator's integer parameter that receives the state.
    static constexpr const char* VALUE = "Value";
    // Length of one phase in animation seconds at speed 1.
    static constexpr float EXIT_TIME = 0.73333335f;

    enum class RobotState { IDLE = 0, PICKUP = 1, ROTATE = 2, DROP = 3, SIZE = 4 };
    friend constexpr auto EnumNames(RobotState) {
        using engine::EnumName;
        return std::array{EnumName{"IDLE", RobotState::IDLE}, EnumName{"PICKUP", RobotState::PICKUP},
                          EnumName{"ROTATE", RobotState::ROTATE}, EnumName{"DROP", RobotState::DROP}};
    }

    // Re-reads the speed stat and passes it on to the animator's "Speed".
    void UpdateStats();
    // The speed stat's base plus bonus, unrounded; the current speed without a stat manager.
    float CalculateSpeed() const;
    // Builds the cycle and requests IDLE.
    void Initialize();

    // The arm's cycle; nullptr before start-up.
    const StateMachine* GetStateMachine() const { return stateMachine ? &*stateMachine : nullptr; }
    // The current state; IDLE before start-up.
    RobotState State() const;
    // The phase clock, animation seconds.
    float Timer() const { return timer; }
    // The speed factor of the phase clock and the clips.
    float Speed() const { return m_speed; }
    // Items in the grip (0 or 1).
    int CarriedCount() const { return _internal ? _internal->Count() : 0; }

    void OnEnable() override;
    void Start() override { Initialize(); }
    void Update() override;

    static void Describe(auto& type) {
        type.Construct(&Robot::Construct);
        type.Field("animator", &Robot::animator);
        type.Field("_source", &Robot::_source);
        type.Field("_internal", &Robot::_internal);
        type.Field("_target", &Robot::_target);
        type.Field("_trigger", &Robot::_trigger);
        type.Field("initialRotation", &Robot::initialRotation);
        type.Field("targetRotation", &Robot::targetRotation);
        type.Field("_armBase", &Robot::_armBase);
        type.Field("_shippingBelt", &Robot::_shippingBelt);
        type.Field("_deliveryZone", &Robot::_deliveryZone);
        type.Field("_statName", &Robot::_statName);
    }

private:
    void Construct(StatManager* statManager);
    void ReportMissingReferences() const;
    void SetValue(RobotState state);
    // Advances the phase clock; true on the frame the phase ends.
    bool AdvancePhase();
    void Swing(const engine::Vector3& euler);
    bool CanStart() const;
    void TakeItem();
    void HandOnItem();

    void OnIdleEnter();
    void OnIdleUpdate();
    void OnPickupEnter();
    void OnPickupUpdate();
    void OnRotateEnter();
    void OnRotateUpdate();
    void OnDropEnter();
    void OnDropUpdate();

    std::optional<StateMachine> stateMachine;
    engine::Handle<engine::Animator> animator;
    engine::Handle<TransportableStorage> _source;
    engine::Handle<TransportableStorage> _internal;
    engine::Handle<TransportableStorage> _target;
    engine::Handle<TransferTrigger> _trigger;
    engine::Vector3 initialRotation;
    engine::Vector3 targetRotation;
    float timer = 0.0f;
    float m_speed = 10.0f;
    StatManager* _statManager = nullptr;
    engine::Handle<engine::Transform> _armBase;
    engine::Handle<ConveyorSystem> _shippingBelt;
    engine::Handle<DeliveryZone> _deliveryZone;
    std::string _statName = "robotic_transfer_speed";
    engine::EventConnection _statsConnection;
};

}  // namespace Corvanith::GameName
