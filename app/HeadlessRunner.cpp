#include "app/HeadlessRunner.h"

#include <iostream>

#include "app/ScriptExecutor.h"
#include "app/autoplay/Autoplay.h"
#include "engine/assets/SceneError.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"

namespace app {
namespace {
// The script's finger, apart from any other pointer.
constexpr long kScriptPointer = -2;
}  // namespace

int HeadlessRunner::Run(const std::vector<ScriptCommand>& commands) {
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
                          session_.debugOptions());
    try {
        while (script.BeforeFrame(engine)) {
            engine.Frame(session_.options().dt);
            script.AfterFrame();
        }
    } catch (const engine::SceneError& e) {
        std::cerr << "stackworks: error: " << e.what() << "\n";
        return 1;
    }
    return script.status();
}

int HeadlessRunner::RunAutoplay(double seconds) {
    engine::Engine& engine = session_.engine();
    Autoplay player({[this](bool down, engine::Vector2 at) { Pointer(down, at); }, [] { return kScreen; },
                     [this](const std::string& line) { out_ << line << std::endl; }});
    try {
        while (engine.time().exactTime < seconds && !player.LevelComplete()) {
            player.BeforeFrame(engine);
            engine.Frame(session_.options().dt);
        }
    } catch (const engine::SceneError& e) {
        std::cerr << "stackworks: error: " << e.what() << "\n";
        return 1;
    }
    out_ << session_.dump().Line() << std::endl;
    return 0;
}

void HeadlessRunner::Pointer(bool down, engine::Vector2 at) {
    const std::vector<engine::Button*> buttons = engine::UiInput::Collect(session_.engine().scenes());
    down ? ui_.PointerDown(kScriptPointer, at, kScreen, buttons) : ui_.PointerUp(kScriptPointer, at, kScreen, buttons);
}

}  // namespace app
