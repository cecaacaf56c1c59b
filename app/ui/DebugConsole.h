#pragma once
// The developer console: a Dear ImGui overlay toggled with F1 or the backquote key, showing
// the frame-time graph and the debug options by category and sort value: properties with
// their values, actions as buttons (clickable in developer mode only).

#include <string>

#include "app/ui/FrameTimeHistory.h"
#include "engine/debug/DebugOptions.h"

union SDL_Event;

namespace app {

class Window;

class DebugConsole {
public:
    // `developerMode`: whether the actions may be run (a player only sees them).
    DebugConsole(Window& window, const engine::DebugOptions& options, bool developerMode);
    ~DebugConsole();
    DebugConsole(const DebugConsole&) = delete;
    DebugConsole& operator=(const DebugConsole&) = delete;

    // Hands an event to ImGui; true when the open console takes it (the game should not).
    bool ProcessEvent(const SDL_Event& event);
    void Toggle() { open_ = !open_; }
    bool isOpen() const { return open_; }
    // Records a frame time for the graph.
    void AddFrameTime(float seconds) { history_.Add(seconds); }
    // Draws the console over the frame when open; `status` is one line about the game.
    void Draw(const std::string& status);

private:
    void DrawOptions();

    Window& window_;
    const engine::DebugOptions& options_;
    bool developerMode_;
    FrameTimeHistory history_;
    bool open_ = false;
};

}  // namespace app
