/*
 * Runs the game without a window, frame by frame, until the time is up, the autoplay is done or
 * the script ends. Run connects the script and the optional autoplay to the session through
 * callbacks: lines and dumps go to out_, key presses to the engine's keyboard, and finger presses
 * through Pointer to the UI. Both drivers act before the engine's frame, so their input is there
 * when it runs. The result is the process status: the script's own, or 1 after a scene error or an
 * unfinished autoplay.
 */
#include "app/HeadlessRunner.h"

#include <iostream>
#include <optional>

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
                               // Press and release are queued together, so one script command is a
                               // complete tap of the key.
                               engine.keyboard().QueuePress(key);
                               engine.keyboard().QueueRelease(key);
                           },
                           [this](bool down, engine::Vector2 at) { Pointer(down, at); }, [] { return kScreen; }},
                          session_.debugOptions(), quitAtEnd);
    std::optional<Autoplay> autoplay;
    if (session_.options().autoplay)
        autoplay.emplace(Autoplay::Hooks{[this](bool down, engine::Vector2 at) { Pointer(down, at); },
                                         [] { return kScreen; },
                                         [this](const std::string& line) { out_ << line << std::endl; },
                                         {}});
    try {
        // The script is asked last, so once the time is up or the autoplay is done, none of its
        // further commands run.
        while (!session_.options().TimeIsUp(engine.time().exactTime) && !AutoplayDone(autoplay) &&
               script.BeforeFrame(engine)) {
            if (autoplay) autoplay->BeforeFrame(engine);
            // Each frame advances by the same configured dt, not by measured time.
            engine.Frame(session_.options().dt);
            script.AfterFrame();
            if (afterFrame_) afterFrame_();
        }
    } catch (const engine::SceneError& e) {
        // A scene that fails to load during play ends the run here, without the closing dump.
        std::cerr << "stackworks: error: " << e.what() << "\n";
        return 1;
    }
    if (!autoplay) return script.status();
    // Written before the level is checked, so an unfinished run still shows the state it ended in.
    out_ << session_.dump().Line() << std::endl;
    // With --minutes the run is meant to stop at a set time, so an incomplete level is no error.
    if (!session_.options().minutes && !autoplay->LevelComplete()) {
        std::cerr << "stackworks: error: the autoplay did not complete the level in " << kAutoplayLimit / 60.0
                  << " minutes of game time\n";
        return 1;
    }
    return script.status();
}

// Without --minutes the autoplay plays until the level is complete, and a little longer so
// the ending shows, or gives up at kAutoplayLimit.
bool HeadlessRunner::AutoplayDone(const std::optional<Autoplay>& autoplay) const {
    // With --minutes the time limit in Run's loop ends the run, even if the level is completed
    // earlier.
    if (!autoplay || session_.options().minutes) return false;
    const double now = session_.engine().time().exactTime;
    if (now >= kAutoplayLimit) return true;
    // CompleteAt is read only once the level is complete.
    return autoplay->LevelComplete() && now >= autoplay->CompleteAt() + kEndingSeconds;
}

void HeadlessRunner::Pointer(bool down, engine::Vector2 at) {
    // Collected again for each press and release, since buttons may come and go between the two.
    // Script and autoplay share one pointer id, so to the UI they are the same finger.
    const std::vector<engine::Button*> buttons = engine::UiInput::Collect(session_.engine().scenes());
    down ? ui_.PointerDown(kScriptPointer, at, kScreen, buttons) : ui_.PointerUp(kScriptPointer, at, kScreen, buttons);
}

}  // namespace app
