// The pass probe: it is told of each pass as the pass begins, so what a component or a system
// does is seen inside the pass that ran it; a removed probe is told nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/support/Recorder.h"

namespace {

using engine::FramePass;
using enginetest::Recorder;
using enginetest::Trace;

// The switch has no default, so compilers that warn about unhandled enumerators can point out a
// new pass. The return after it covers values outside the enumeration.
const char* PassName(FramePass pass) {
    switch (pass) {
        case FramePass::Input: return "[input]";
        case FramePass::Loading: return "[loading]";
        case FramePass::Start: return "[start]";
        case FramePass::FixedUpdate: return "[fixed]";
        case FramePass::Physics: return "[physics]";
        case FramePass::Update: return "[update]";
        case FramePass::Schedulers: return "[schedulers]";
        case FramePass::Tweens: return "[tweens]";
        case FramePass::LateUpdate: return "[late]";
        case FramePass::Render: return "[render]";
        case FramePass::EndOfFrame: return "[end]";
        case FramePass::Done: return "[done]";
    }
    return "[?]";
}

// The engine hands back the pointer given to SetPassProbe. Here it must point to an int, which
// counts the calls.
void TracePass(FramePass pass, void* calls) {
    ++*static_cast<int*>(calls);
    Trace().push_back(PassName(pass));
}

class LoopPassProbe : public enginetest::RecorderTest {};

TEST_F(LoopPassProbe, EachPassIsMarkedBeforeItsWorkAndOnceEachFixedStep) {
    // An eighth of a second is exact in binary, so the 0.25 frame below holds exactly two steps.
    engine::Engine engine(engine::Engine::Config{.fixedDeltaTime = 0.125f});
    engine::Scene& scene = engine.scenes().CreateScene("Test");
    for (auto [phase, name] :
         {std::pair{engine::FramePhase::Physics, "physics system"},
          std::pair{engine::FramePhase::Tweens, "tween system"}, std::pair{engine::FramePhase::Render, "render system"},
          std::pair{engine::FramePhase::EndOfFrame, "end system"}})
        engine.AddSystem(phase, [name = std::string(name)] { Trace().push_back(name); });
    Recorder* a = MakeRecorded(scene, "A");
    a->on["Update"] = [](Recorder& r) { r.Invoke("call", 0.0f, [] { Trace().push_back("delayed call"); }); };
    // Run before the probe is set, so A's creation and Start stay out of the compared trace.
    engine.Frame(0.125);  // starts A

    int calls = 0;
    engine.SetPassProbe(&TracePass, &calls);
    Trace().clear();
    // The fixed and physics passes are marked once per step, so they appear twice as a pair. The
    // start pass also appears twice, before the steps and again before the updates, even with
    // nothing to start.
    engine.Frame(0.25);  // two fixed steps
    EXPECT_EQ(Trace(),
              (enginetest::Lines{"[input]",        "[loading]",      "[start]",      "[fixed]",       "A:FixedUpdate",
                                 "[physics]",      "physics system", "[fixed]",      "A:FixedUpdate", "[physics]",
                                 "physics system", "[start]",        "[update]",     "A:Update",      "[schedulers]",
                                 "delayed call",   "[tweens]",       "tween system", "[late]",        "A:LateUpdate",
                                 "[render]",       "render system",  "[end]",        "end system",    "[done]"}));
    // One call for each bracketed line above: 11 outside the steps and 2 for each of the two
    // steps.
    EXPECT_EQ(calls, 15);

    // The frame after this must still run as usual, which the single A:Update confirms.
    engine.SetPassProbe(nullptr, nullptr);
    Trace().clear();
    engine.Frame(0.125);
    EXPECT_EQ(calls, 15) << "a removed probe is not called";
    EXPECT_EQ(enginetest::TraceCount("A:Update"), 1);
}

}  // namespace
