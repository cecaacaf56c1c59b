/*
 * Start builds the state machine with an enter and an update handler for each state, and Update
 * then runs it. One shared timer both ends the phases and sets how far the arm has swung. An item
 * passes from the source to the grip and on to the target or belt, and it is taken from its holder
 * only after the next step has been found. A stat change alters m_speed at once, even in the
 * middle of a phase.
 */
#include "game/actors/Robot.h"

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "game/economy/StatManager.h"

namespace Corvanith::GameName {

namespace {
// The animator's float parameter that sets the clips' rate.
constexpr const char* SPEED = "Speed";
}  // namespace

void Robot::Construct(StatManager* statManager) {
    _statManager = statManager;
    if (_statManager) _statsConnection = _statManager->OnStatsChanged.Connect([this] { UpdateStats(); });
    // Runs without a stat manager too: CalculateSpeed then hands back the current m_speed, which
    // starts at 10.
    UpdateStats();
}

void Robot::UpdateStats() {
    m_speed = CalculateSpeed();
    if (animator) animator->SetFloat(SPEED, m_speed);
}

float Robot::CalculateSpeed() const {
    if (!_statManager) return m_speed;
    const DataObjects::SimpleStat stat = _statManager->GetSimpleStat(_statName);
    return stat.BaseValue() + stat.BonusValue();
}

void Robot::OnEnable() {
    // Left set when the arm is disabled: the zone stays robot-served.
    if (_deliveryZone) _deliveryZone->SetUseRobot(true);
}

// Missing references are only logged, and the cycle is built regardless. SIZE is the number of
// states, not a state with handlers.
void Robot::Initialize() {
    ReportMissingReferences();
    stateMachine.emplace(static_cast<int>(RobotState::SIZE), false);
    stateMachine->RegisterState(
        RobotState::IDLE, [this] { OnIdleEnter(); }, [this] { OnIdleUpdate(); });
    stateMachine->RegisterState(
        RobotState::PICKUP, [this] { OnPickupEnter(); }, [this] { OnPickupUpdate(); });
    stateMachine->RegisterState(
        RobotState::ROTATE, [this] { OnRotateEnter(); }, [this] { OnRotateUpdate(); });
    stateMachine->RegisterState(
        RobotState::DROP, [this] { OnDropEnter(); }, [this] { OnDropUpdate(); });
    stateMachine->SetState(RobotState::IDLE);
}

void Robot::ReportMissingReferences() const {
    if (!_source) engine::Log::Error("Robot " + Name() + " has no source storage: it never starts", Name());
    if (!_internal) engine::Log::Error("Robot " + Name() + " has no grip storage: it moves nothing", Name());
    // A target outranks the belt, so a target without a trigger is reported even when a belt is
    // set; HandOnItem does not fall back to the belt either.
    if (_target && !_trigger)
        engine::Log::Error("Robot " + Name() + " has a target but no transfer trigger to reach it", Name());
    if (!_target && !_shippingBelt)
        engine::Log::Error("Robot " + Name() + " has neither a target storage nor a belt", Name());
}

void Robot::Update() {
    if (stateMachine) stateMachine->Update();
}

// A negative state number means no state is active yet.
Robot::RobotState Robot::State() const {
    return stateMachine && stateMachine->GetState() >= 0 ? static_cast<RobotState>(stateMachine->GetState())
                                                         : RobotState::IDLE;
}

void Robot::SetValue(RobotState state) {
    if (animator) animator->SetInteger(VALUE, static_cast<int>(state));
}

// At speed 10 and frames of 0.016 seconds the clock gains 0.16 a frame and passes EXIT_TIME on the
// fifth, at 0.8. At a speed of 0 the phase does not end.
bool Robot::AdvancePhase() {
    timer += engine::Time().deltaTime * m_speed;
    return timer > EXIT_TIME;
}

// The fraction applies to the rotation still left. With the clock at 0.16 the arm turns about 22%
// of the way, and at 0.32 about 44% of the rest, roughly 56% in all.
void Robot::Swing(const engine::Vector3& euler) {
    engine::Transform* base = _armBase.Get();
    if (!base) return;
    // Each frame starts from where the last one left the arm: fast at first, slowing down,
    // and exactly on the target once the fraction reaches 1.
    const float fraction = engine::Mathf::Clamp01(timer / EXIT_TIME);
    base->SetLocalRotation(engine::Quaternion::Lerp(base->localRotation(), engine::Quaternion::Euler(euler), fraction));
}

// A target, when set, decides alone, even if a belt is set as well. The belt is asked only without
// one.
bool Robot::CanStart() const {
    const TransportableStorage* source = _source.Get();
    if (!source || source->Count() < 1) return false;
    if (const TransportableStorage* target = _target.Get()) return !target->IsFull();
    if (ConveyorSystem* belt = _shippingBelt.Get()) return !belt->IsStuck();
    return true;
}

void Robot::TakeItem() {
    TransportableStorage* source = _source.Get();
    TransportableStorage* grip = _internal.Get();
    if (!source || source->Count() == 0) return;  // emptied meanwhile: this cycle runs empty-handed
    // Checked before taking, so an item never leaves the source without a place to go.
    if (!grip || grip->IsFull()) {
        engine::Log::Error("Robot " + Name() + " has no room in its grip: the item stays in the source", Name());
        return;
    }
    grip->Add(source->Take());
}

// Take is called only inside a branch that has a route, so without one the item stays in the grip.
void Robot::HandOnItem() {
    TransportableStorage* grip = _internal.Get();
    if (!grip || grip->Count() == 0) return;  // an empty-handed cycle hands nothing on
    if (TransportableStorage* target = _target.Get()) {
        if (TransferTrigger* trigger = _trigger.Get()) {
            trigger->AddTransfer(grip->Take(), target);
            return;
        }
    } else if (ConveyorSystem* belt = _shippingBelt.Get()) {
        belt->Insert(grip->Take());
        return;
    }
    engine::Log::Error("Robot " + Name() + " has no way to hand its item on: it stays in the grip", Name());
}

// --- States ---

void Robot::OnIdleEnter() {
    SetValue(RobotState::IDLE);
    // Idling does not advance the clock, so PICKUP begins at 0 however long the arm has waited.
    timer = 0.0f;
}

void Robot::OnIdleUpdate() {
    if (CanStart()) stateMachine->SetState(RobotState::PICKUP);
}

void Robot::OnPickupEnter() { SetValue(RobotState::PICKUP); }  // the clock keeps IDLE's 0

void Robot::OnPickupUpdate() {
    const bool done = AdvancePhase();
    // Swings before the phase may end: on the last frame the clamped fraction is 1, which puts the
    // arm exactly over the source before the item is taken.
    Swing(targetRotation);
    if (!done) return;
    TakeItem();
    stateMachine->SetState(RobotState::ROTATE);
}

void Robot::OnRotateEnter() {
    SetValue(RobotState::ROTATE);
    timer = 0.0f;
}

void Robot::OnRotateUpdate() {
    const bool done = AdvancePhase();
    // Also runs on the closing frame, so the arm has fully arrived over the destination when DROP
    // begins.
    Swing(initialRotation);
    if (done) stateMachine->SetState(RobotState::DROP);
}

void Robot::OnDropEnter() {
    SetValue(RobotState::DROP);
    timer = 0.0f;
}

// The arm does not swing in this phase. It waits over the destination for one phase length, then
// requests IDLE and hands the item on in the same update; HandOnItem reads neither the state nor
// the timer.
void Robot::OnDropUpdate() {
    if (!AdvancePhase()) return;
    stateMachine->SetState(RobotState::IDLE);
    HandOnItem();
}

}  // namespace Corvanith::GameName
