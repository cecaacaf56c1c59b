#include "app/HeadlessRunner.h"

#include <iostream>

#include "app/ScriptExecutor.h"
#include "engine/assets/SceneError.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"

namespace app {
namespace {
// The script's finger, apart from any other pointer.
constexpr long kScriptPointer = -2;
}  // namespace

int HeadlessRunner::Run(const std::vector<ScriptCommand>& commands, bool quitAtEnd) {
    engine::Engine& engine = session_.engine();
    ScriptExecutor script(commands,
                          {[this] { out_ << session_.dump().Line() << std::endl; },
                           [this](const std::string& line) { out_ << line << std::endl; },
                           [](const ScriptCommand& command) {
                               // Skipped rather than refused, so one script drives both front ends.
                               engine::Log::Warning("line " + std::to_string(command.line) +
                                                    ": no window to take a screenshot of; skipped");
                               return std::string();
                           },
                           [&engine](engine::Key key) {
                               engine.keyboard().QueuePress(key);
                               engine.keyboard().QueueRelease(key);
                           },
                           [this](bool down, engine::Vector2 at) { Pointer(down, at); }, [] { return kScreen; }},
                          session_.debugOptions(), quitAtEnd);
    try {
        while (!session_.options().TimeIsUp(engine.time().exactTime) && script.BeforeFrame(engine)) {
            engine.Frame(session_.options().dt);
            script.AfterFrame();
            if (afterFrame_) afterFrame_();
        }
    } catch (const engine::SceneError& e) {
        std::cerr << "stackworks: error: " << e.what() << "\n";
        return 1;
    }
    return script.status();
}

void HeadlessRunner::Pointer(bool down, engine::Vector2 at) {
    const std::vector<engine::Button*> buttons = engine::UiInput::Collect(session_.engine().scenes());
    down ? ui_.PointerDown(kScriptPointer, at, kScreen, buttons) : ui_.PointerUp(kScriptPointer, at, kScreen, buttons);
}

}  // namespace app
