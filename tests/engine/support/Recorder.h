#pragma once
// Test support: components that write each lifecycle call into one shared trace
// ("Label:OnCreate", "Label:Update", ...), so order tests read as a list of lines.

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/FieldCodec.h"
#include "engine/log/ScopedLogCapture.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

// Skips a test that pins a known engine fault; set STACKWORKS_RUN_KNOWN_ISSUES=1 to run it anyway.
#define ENGINETEST_KNOWN_ISSUE(reason) \
    if (!std::getenv("STACKWORKS_RUN_KNOWN_ISSUES")) GTEST_SKIP() << "known issue: " << reason

namespace enginetest {

using Lines = std::vector<std::string>;

// The trace every recording component writes to; cleared by RecorderTest.
inline Lines& Trace() {
    static Lines trace;
    return trace;
}

// The trace lines whose hook (the part after ':') is one of `hooks`.
inline Lines TraceOf(std::initializer_list<std::string_view> hooks) {
    Lines out;
    for (const std::string& line : Trace()) {
        const auto colon = line.find(':');
        const std::string_view hook =
            colon == std::string::npos ? std::string_view(line) : std::string_view(line).substr(colon + 1);
        if (std::find(hooks.begin(), hooks.end(), hook) != hooks.end()) out.push_back(line);
    }
    return out;
}

// How many times `line` is in the trace.
inline long TraceCount(std::string_view line) { return std::count(Trace().begin(), Trace().end(), line); }

// Position of the first `line` in the trace, or -1.
inline long TraceIndex(std::string_view line) {
    auto it = std::find(Trace().begin(), Trace().end(), line);
    return it == Trace().end() ? -1 : static_cast<long>(it - Trace().begin());
}

// Records every lifecycle hook, the per-frame ones included. `on[hook]` runs after the line is
// written, so a test can make a component act at an exact point of the frame.
class Recorder : public engine::Component {
public:
    using Action = std::function<void(Recorder&)>;

    // Trace label; the object's name when empty.
    std::string label;
    // Extra behaviour per hook name ("Update", "Start", ...).
    std::map<std::string, Action> on;

    void OnCreate() override { Note("OnCreate"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    std::string Label() const { return label.empty() ? gameObject().Name() : label; }

    static void Describe(auto& type) { type.Field("label", &Recorder::label); }

protected:
    void Note(const char* hook) {
        Trace().push_back(Label() + ":" + hook);
        auto it = on.find(hook);
        if (it == on.end()) return;
        const Action action = it->second;  // the action may destroy this component
        action(*this);
    }
};

// Records the lifecycle hooks but overrides no per-frame hook, so it stays out of the update lists.
class QuietRecorder : public engine::Component {
public:
    std::string label;
    void OnCreate() override { Note("OnCreate"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    static void Describe(auto& type) { type.Field("label", &QuietRecorder::label); }

private:
    void Note(const char* hook) { Trace().push_back((label.empty() ? gameObject().Name() : label) + ":" + hook); }
};

// Registers the recording components under "Recorder" and "QuietRecorder".
inline void RegisterRecorders() {
    engine::TypeRegistry::Global().RegisterComponent<Recorder>("Recorder");
    engine::TypeRegistry::Global().RegisterComponent<QuietRecorder>("QuietRecorder");
}

// Base fixture: a fresh trace, the recorders registered, the log captured (and kept off the console).
// Tests make their own `engine::Engine engine;` so they can pick its configuration.
class RecorderTest : public ::testing::Test {
protected:
    RecorderTest() {
        Trace().clear();
        RegisterRecorders();
    }
    ~RecorderTest() override { Trace().clear(); }

    // A root object in `scene` with a Recorder labelled by the object's name.
    static Recorder* MakeRecorded(engine::Scene& scene, const std::string& name) {
        return scene.CreateObject(name)->AddComponent<Recorder>();
    }

    engine::ScopedLogCapture log_;
};

// Path of a fixture under tests/fixtures/engine.
inline std::string EngineFixtures() { return STACKWORKS_TEST_FIXTURES "/engine"; }

}  // namespace enginetest
