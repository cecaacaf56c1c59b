#pragma once
// The windowed game loop: SDL events, the script's commands (ScriptExecutor, as headless), the
// engine's frame on real time (clamped by the engine; a scripted run uses the fixed frame time
// of --dt instead, --speed of them per drawn frame), the scene drawn in the render phase, then
// the splash or HUD, the console, the swap and the frame pacing. The game clock stands still
// while the window has lost focus or is minimised. With --autoplay the game plays itself; with
// --report the run's balancing report is written at the end, and a screenshot is kept in the
// report's folder each time the factory grows.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL_events.h>

#include "app/GameSession.h"
#include "app/Script.h"
#include "app/ScriptExecutor.h"
#include "app/audio/SoundBoard.h"
#include "app/audio/SoundSettings.h"
#include "app/autoplay/Autoplay.h"
#include "app/input/InputRouter.h"
#include "app/report/ReportRecorder.h"
#include "app/ui/DebugConsole.h"
#include "app/ui/GameView.h"
#include "app/window/Window.h"
#include "app/window/WindowSettings.h"

namespace app {

class WindowedRunner {
public:
    using Clock = std::chrono::steady_clock;

    // `started` is when the process began, for the time-to-first-frame figures.
    WindowedRunner(GameSession& session, Window& window, Clock::time_point started);

    // Plays until the window closes; with `scripted`, until the script ends. Returns the exit
    // status (0 done, 1 a runtime error such as an unwritable screenshot).
    int Run(const std::vector<ScriptCommand>& commands, bool scripted);
    // The game's sounds, silent when there is no audio device.
    SoundBoard& sound() { return *sound_; }

private:
    // Handles pending events; false when the window was closed.
    bool PollEvents();
    // Handles one event, typed or made by the script.
    void Dispatch(const SDL_Event& event);
    ScriptExecutor::Hooks ScriptHooks();
    Autoplay::Hooks AutoplayHooks();
    // Runs the game frames of one drawn frame; false when the run is over.
    bool Advance(ScriptExecutor& script, bool scripted, double frameSeconds);
    // Keeps a screenshot of the factory after it grew (`id` unlocked, "" for the whole level).
    void KeepGrowth(const std::string& id);
    // Writes the balancing report, when asked for; the run's status, made non-zero by a failure.
    int FinishReport(int status);
    // Draws the current state and writes it to `path`; an error text, "" when written.
    std::string Screenshot(const std::string& path);
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void WaitWhilePaused();
    void DrawScene();
    void DrawOverlay();
    void NoteFrame(double frameSeconds);
    void LogFrameRate() const;
    double Seconds() const;

    GameSession& session_;
    Window& window_;
    WindowSettings windowSettings_;
    Clock::time_point started_;
    InputRouter input_;
    std::unique_ptr<GameView> view_;
    std::unique_ptr<DebugConsole> console_;
    std::unique_ptr<SoundBoard> sound_;
    // After sound_: it holds the board.
    std::unique_ptr<SoundSettings> soundSettings_;
    std::optional<Autoplay> autoplay_;
    std::optional<ReportRecorder> report_;
    int growthShots_ = 0;
    // Only the last game frame of a drawn frame is drawn.
    bool drawing_ = true;
    bool paused_ = false;
    bool quit_ = false;
    std::string sceneShown_;
    double sceneShownAt_ = 0.0;
    long sceneFrames_ = 0;
    std::string status_;
};

}  // namespace app
