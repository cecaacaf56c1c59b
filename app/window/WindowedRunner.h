#pragma once
// The windowed game loop: SDL events, the script's commands (ScriptExecutor, as headless), the
// engine's frame on real time (clamped by the engine; a scripted run uses the fixed frame time
// of --dt instead), the scene drawn in the render phase, then the splash or HUD, the console,
// the swap and the frame pacing. The game clock stands still while the window has lost focus
// or is minimised.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/Script.h"
#include "app/ScriptExecutor.h"
#include "app/input/InputRouter.h"
#include "app/render/SceneRenderer.h"
#include "app/render/ScreenPainter.h"
#include "app/ui/DebugConsole.h"
#include "app/window/Window.h"

namespace app {

class WindowedRunner {
public:
    using Clock = std::chrono::steady_clock;

    // `started` is when the process began, for the time-to-first-frame figures.
    WindowedRunner(GameSession& session, Window& window, Clock::time_point started);

    // Plays until the window closes; with `scripted`, until the script ends. Returns the exit
    // status (0 done, 1 a runtime error such as an unwritable screenshot).
    int Run(const std::vector<ScriptCommand>& commands, bool scripted);

private:
    // Handles pending events; false when the window was closed.
    bool PollEvents();
    // Handles one event, typed or made by the script.
    void Dispatch(const SDL_Event& event);
    ScriptExecutor::Hooks ScriptHooks();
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
    Clock::time_point started_;
    InputRouter input_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<ScreenPainter> painter_;
    std::unique_ptr<DebugConsole> console_;
    bool paused_ = false;
    bool quit_ = false;
    std::string sceneShown_;
    double sceneShownAt_ = 0.0;
    long sceneFrames_ = 0;
};

}  // namespace app
