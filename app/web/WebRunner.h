#pragma once
// The browser's game loop: one engine frame per animation frame of the page, on real time
// (clamped by the engine), the scene and overlay drawn into the page's WebGL2 canvas, the save
// folder stored in IndexedDB after each save. The game clock stands still while the page is
// hidden. What the page has shown so far (start-up times, frames) is kept for the page's
// exported functions.

#include <string>

#include "app/GameSession.h"
#include "app/ui/GameView.h"
#include "app/web/WebCanvas.h"
#include "app/web/WebInput.h"
#include "app/web/WebSaveSync.h"

namespace app {

// Start-up and frame figures of the page, milliseconds from the page's navigation start.
struct WebStats {
    double firstFrameMs = -1.0;  // the first frame drawn (the splash)
    double mainSceneMs = -1.0;   // the first frame of the main scene
    long frames = 0;
    long mainFrames = 0;  // frames drawn since the main scene's first
    bool paused = false;
};

class WebRunner {
public:
    explicit WebRunner(GameSession& session);

    // Hands the loop to the browser; returns at once, the frames run from the page's events.
    void Start();
    // The game state as the headless runner's `dump` prints it.
    std::string Dump() { return session_.dump().Line(); }
    std::string StatsJson() const;
    // Where a finger would press the button `name` names (as a script's `click` finds it), in
    // the page's CSS pixels: {"x", "y"}, or {"error"} when it cannot be pressed.
    std::string ButtonCentreJson(const std::string& name);

private:
    void Frame();
    void SetPaused(bool paused);
    void FitCameraToScreen();
    void NoteFrame();

    GameSession& session_;
    WebCanvas canvas_;
    GameView view_;
    WebInput input_;
    WebSaveSync saves_;
    WebStats stats_;
    double previousMs_ = -1.0;
    std::string shown_;
};

}  // namespace app
