// The owner-driven state machine: what one Update does and in which order, when requests made
// inside callbacks take effect, which requests cause no transition, the state clocks, the
// physics step, the debug log lines and the rejection of indices outside the table.

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/log/ScopedLogCapture.h"
#include "engine/loop/Engine.h"
#include "game/actors/StateMachine.h"

namespace {

using Corvanith::GameName::StateMachine;

enum class Gear { A = 0, B = 1, C = 2, SIZE = 3 };

class StateMachineTest : public ::testing::Test {
protected:
    StateMachineTest() {
        // Binary fractions, so the clocks add up exactly.
        engine_.time().deltaTime = 0.25f;
        engine_.time().fixedDeltaTime = 0.125f;
    }

    // Registers every state of `machine` with callbacks that write what they see into `calls`:
    // "<kind> <state> cur=<current> last=<last> t=<state time> tf=<physics time> logs=<lines>".
    void Instrument(StateMachine& machine, int states) {
        for (int s = 0; s < states; ++s) {
            auto note = [this, &machine, s](const char* kind) {
                return [this, &machine, s, kind] {
                    calls.push_back(fmt::format("{} {} cur={} last={} t={} tf={} logs={}", kind, s, machine.GetState(),
                                                machine.GetLastState(), machine.GetStateTime(),
                                                machine.GetStateTimeFixed(), log_.Records().size()));
                };
            };
            machine.RegisterState(s, note("enter"), note("update"), note("exit"), note("fixed"));
        }
    }
    // The calls recorded since the last Take.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

    engine::ScopedLogCapture log_;
    engine::Engine engine_;
    std::vector<std::string> calls;
};

TEST_F(StateMachineTest, FirstUpdateEntersTheRequestedStateAndRunsItsUpdateWithNoExit) {
    StateMachine machine(3, false);
    Instrument(machine, 3);
    machine.SetState(Gear::B);
    EXPECT_EQ(machine.GetState(), -1);
    EXPECT_TRUE(Take().empty());  // a request alone runs nothing

    machine.Update();
    // The enter callback sees the time of the frame (no state before), the update sees 0.
    EXPECT_EQ(Take(), (std::vector<std::string>{"enter 1 cur=1 last=-1 t=0.25 tf=0 logs=0",
                                                "update 1 cur=1 last=-1 t=0 tf=0 logs=0"}));
    EXPECT_TRUE(machine.IsState(Gear::B));
    EXPECT_EQ(machine.GetLastState(), -1);
}

TEST_F(StateMachineTest, TransitionRunsExitLogEnterTimeResetAndTheNewUpdateInThatOrder) {
    StateMachine machine(3, true);
    Instrument(machine, 3);
    machine.SetState(Gear::A);
    machine.Update();
    machine.Update();
    machine.FixedUpdate();
    machine.FixedUpdate();
    Take();
    log_.Sink().Clear();

    machine.SetState(Gear::C);  // logs its request line
    machine.Update();
    // Exit sees the old state current; the transition line is logged between exit and enter;
    // enter sees the new state current, the old one as last, and the old clocks (this frame
    // included); the update after it sees both clocks reset.
    EXPECT_EQ(Take(), (std::vector<std::string>{"exit 0 cur=0 last=-1 t=0.5 tf=0.25 logs=1",
                                                "enter 2 cur=2 last=0 t=0.5 tf=0.25 logs=2",
                                                "update 2 cur=2 last=0 t=0 tf=0 logs=2"}));

    machine.Update();
    EXPECT_EQ(Take(), (std::vector<std::string>{"update 2 cur=2 last=0 t=0.25 tf=0 logs=2"}));
    EXPECT_EQ(machine.GetStateTime(), 0.25f);
}

TEST_F(StateMachineTest, RequestFromInsideACallbackIsCarriedOutAtTheNextUpdate) {
    // Wherever the request is made, this Update keeps its one transition (or none) and the
    // requested state is entered only by the following Update.
    struct Case {
        const char* callback;
        Gear expectedAfterFirstUpdate;
    };
    const Case cases[] = {{"update", Gear::A}, {"enter", Gear::A}, {"exit", Gear::B}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.callback);
        StateMachine machine(3, false);
        std::vector<std::string> entered;
        bool armed = false;
        auto requestC = [&] {
            if (armed) machine.SetState(Gear::C);
            armed = false;
        };
        auto enter = [&](const char* name) { return [&entered, name] { entered.push_back(name); }; };
        const std::string which = c.callback;
        machine.RegisterState(Gear::A, which == "enter" ? StateMachine::Function(requestC) : enter("A"),
                              which == "update" ? StateMachine::Function(requestC) : nullptr,
                              which == "exit" ? StateMachine::Function(requestC) : nullptr);
        machine.RegisterState(Gear::B, enter("B"));
        machine.RegisterState(Gear::C, enter("C"));
        machine.SetState(Gear::A);
        armed = which != "exit";
        machine.Update();
        if (which == "exit") {  // leave A for B; A's exit asks for C on the way
            armed = true;
            machine.SetState(Gear::B);
            machine.Update();
        }
        EXPECT_TRUE(machine.IsState(c.expectedAfterFirstUpdate));
        EXPECT_EQ(std::count(entered.begin(), entered.end(), "C"), 0);

        machine.Update();
        EXPECT_TRUE(machine.IsState(Gear::C));
        EXPECT_EQ(std::count(entered.begin(), entered.end(), "C"), 1);
    }
}

TEST_F(StateMachineTest, LastRequestWinsAndARequestForTheCurrentStateRunsNoExitOrEnter) {
    StateMachine machine(3, false);
    Instrument(machine, 3);
    machine.SetState(Gear::A);
    machine.Update();
    Take();

    machine.SetState(Gear::B);
    machine.SetState(Gear::A);  // back to the current state: nothing pending
    machine.Update();
    EXPECT_EQ(Take(), (std::vector<std::string>{"update 0 cur=0 last=-1 t=0.25 tf=0 logs=0"}));

    machine.SetState(Gear::A);
    machine.Update();
    EXPECT_EQ(Take(), (std::vector<std::string>{"update 0 cur=0 last=-1 t=0.5 tf=0 logs=0"}));

    machine.SetState(Gear::B);
    EXPECT_FALSE(machine.IsState(Gear::B));  // pending, not current
    EXPECT_TRUE(machine.IsState(Gear::A));
    machine.SetState(Gear::C);
    machine.Update();
    EXPECT_EQ(Take(), (std::vector<std::string>{"exit 0 cur=0 last=-1 t=0.75 tf=0 logs=0",
                                                "enter 2 cur=2 last=0 t=0.75 tf=0 logs=0",
                                                "update 2 cur=2 last=0 t=0 tf=0 logs=0"}));
}

TEST_F(StateMachineTest, FixedUpdateWaitsForTheFirstTransitionAndNeverCarriesOneOut) {
    StateMachine machine(3, false);
    Instrument(machine, 3);
    machine.FixedUpdate();
    machine.SetState(Gear::B);
    machine.FixedUpdate();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(machine.GetStateTimeFixed(), 0.0f);
    EXPECT_EQ(machine.GetState(), -1);

    machine.Update();
    Take();
    machine.SetState(Gear::C);
    machine.FixedUpdate();
    machine.FixedUpdate();
    // The physics clock advances by the physics step; the request stays pending.
    EXPECT_EQ(Take(), (std::vector<std::string>{"fixed 1 cur=1 last=-1 t=0 tf=0.125 logs=0",
                                                "fixed 1 cur=1 last=-1 t=0 tf=0.25 logs=0"}));
    EXPECT_TRUE(machine.IsState(Gear::B));
    EXPECT_EQ(machine.GetStateTime(), 0.0f);  // the frame clock is not the physics clock
}

TEST_F(StateMachineTest, DebugMachineLogsRequestsAtOnceAndTransitionsAtTheUpdateAsIntegers) {
    StateMachine machine(3, true);
    machine.SetState(Gear::A);
    machine.Update();
    machine.SetState(Gear::C);
    ASSERT_EQ(log_.Records().back().message, "SET From 0 to 2");
    machine.Update();
    machine.SetState(Gear::C);  // a request for the current state is still logged; no transition
    machine.Update();

    std::vector<std::string> lines;
    for (const engine::LogRecord& r : log_.Records()) lines.push_back(r.message);
    EXPECT_EQ(lines, (std::vector<std::string>{"SET From -1 to 0", "From -1 to 0", "SET From 0 to 2", "From 0 to 2",
                                               "SET From 2 to 2"}));
    for (const engine::LogRecord& r : log_.Records()) EXPECT_EQ(r.level, engine::LogLevel::Info);

    StateMachine quiet(3, false);
    quiet.SetState(Gear::B);
    quiet.Update();
    EXPECT_EQ(log_.Records().size(), lines.size());
}

TEST_F(StateMachineTest, RegisteringAStateAgainReplacesAllFourCallbacks) {
    StateMachine machine(2, false);
    Instrument(machine, 2);
    machine.RegisterState(0, [this] { calls.push_back("new enter"); });
    machine.SetState(0);
    machine.Update();
    machine.FixedUpdate();
    machine.SetState(1);
    machine.Update();
    // Only the new enter ran: the old update, physics and exit callbacks are gone.
    EXPECT_EQ(Take(), (std::vector<std::string>{"new enter", "enter 1 cur=1 last=0 t=0.25 tf=0.125 logs=0",
                                                "update 1 cur=1 last=0 t=0 tf=0 logs=0"}));
}

TEST_F(StateMachineTest, IndexOutsideTheTableIsRejectedAndLeavesTheMachineAsItWas) {
    StateMachine machine(3, false);
    EXPECT_THROW(machine.RegisterState(-1, [] {}), std::out_of_range);
    EXPECT_THROW(machine.RegisterState(3, [] {}), std::out_of_range);
    EXPECT_THROW(machine.RegisterState(Gear::SIZE, [] {}), std::out_of_range);
    try {
        machine.Update();  // no state requested yet: the current state is still -1
        ADD_FAILURE() << "Update before any SetState was accepted";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("-1"), std::string::npos) << e.what();
    }

    Instrument(machine, 3);
    machine.SetState(Gear::A);
    machine.Update();
    Take();
    machine.SetState(7);
    try {
        machine.Update();
        ADD_FAILURE() << "a transition to state 7 was carried out";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("7"), std::string::npos) << e.what();
    }
    // Nothing ran and nothing moved: the old state is still current with its clock.
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(machine.IsState(Gear::A));
    EXPECT_EQ(machine.GetStateTime(), 0.0f);

    machine.SetState(Gear::B);
    machine.Update();
    EXPECT_TRUE(machine.IsState(Gear::B));
    EXPECT_EQ(machine.GetLastState(), 0);
}

}  // namespace
