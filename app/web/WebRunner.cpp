/*
 * Drives the game from the page's animation frames: each tick refits the canvas and the camera's
 * aspect, publishes input, runs one engine frame and draws the overlay over it. The scene itself
 * is drawn inside the engine frame, by a Render system registered in the constructor. Hiding the
 * page sets stats_.paused, which makes ticks return at once until the page shows again. stats_ and
 * shown_ record what has been on screen, for StatsJson() to report.
 */
#include "app/web/WebRunner.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <fmt/format.h>

#include <iostream>

#include <nlohmann/json.hpp>

#include "app/ClickTarget.h"
#include "app/render/ViewCamera.h"
#include "app/ui/SplashScreen.h"
#include "app/web/PageStatus.h"
#include "engine/assets/SceneError.h"
#include "engine/camera/CameraBrain.h"
#include "engine/input/MoveInput.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"

namespace app {

WebRunner::WebRunner(GameSession& session)
    : session_(session),
      view_(session.engine()),
      input_(session.engine().keyboard(), engine::MoveInput::Shared(), canvas_),
      saves_(session.engine().dataFolder().string()) {
    // The system captures this and nothing here takes it out again, so the runner has to live as
    // long as the engine runs frames.
    session_.engine().AddSystem(engine::FramePhase::Render, [this] {
        const WebCanvas::Size px = canvas_.DrawableSize();
        view_.DrawScene(px.width, px.height);
    });
    input_.OnVisibility([this](bool visible) { SetPaused(!visible); });
}

void WebRunner::Start() {
    // A rate of 0 paces the loop by requestAnimationFrame, and the final false lets the call
    // return, so main() can finish while the callback keeps firing with this.
    emscripten_set_main_loop_arg([](void* self) { static_cast<WebRunner*>(self)->Frame(); }, this, 0, false);
}

void WebRunner::SetPaused(bool paused) {
    if (paused == stats_.paused) return;
    stats_.paused = paused;
    if (paused) {
        // Keys and fingers held while away would otherwise stay down.
        input_.Reset();
        // No tick reaches AfterFrame() while paused, and a hidden page may be closed without
        // showing again, so the folder is stored here unconditionally.
        saves_.StoreNow();
        engine::Log::Info("page hidden: game clock paused");
    } else {
        // Marks the clock as unset: after 30 s away, the next tick would otherwise measure about
        // 30 s instead of taking 1/60 s.
        previousMs_ = -1.0;
        engine::Log::Info("page shown: game clock runs");
    }
}

void WebRunner::Frame() {
    if (stats_.paused) return;
    const double now = emscripten_get_now();
    // The first frame after start-up or a pause runs one nominal frame, not the time away.
    const double seconds = previousMs_ < 0.0 ? 1.0 / 60.0 : (now - previousMs_) / 1000.0;
    previousMs_ = now;
    // Both fits come before the engine frame, because its Render phase already draws at the
    // canvas's drawable size.
    canvas_.FitToPage();
    FitCameraToScreen();
    try {
        input_.Publish();
        session_.engine().Frame(seconds);
    } catch (const engine::SceneError& e) {
        std::cerr << "stackworks: error: " << e.what() << "\n";
        ShowOnPage(std::string("Stackworks stopped: ") + e.what());
        // A scene error ends the loop for good; the return also skips the overlay and the save
        // check for this tick.
        emscripten_cancel_main_loop();
        return;
    }
    const WebCanvas::Size px = canvas_.DrawableSize();
    view_.DrawOverlay(px.width, px.height, canvas_.PixelScale(), input_.joystick());
    saves_.AfterFrame();
    NoteFrame();
}

// A phone's screen is rarely the level's 16:9: the camera's confiner is told the shape the
// page draws, so the view follows the player sideways on a portrait screen and never shows
// past the walls on a wide one. (The window keeps the level's shape, so its scripted runs
// place the camera as the headless runner does.)
void WebRunner::FitCameraToScreen() {
    const WebCanvas::Size css = canvas_.CssSize();
    if (css.width <= 0 || css.height <= 0) return;
    // Looked up anew each frame, so the camera of a newly loaded scene is fitted too.
    engine::Camera* camera = engine::FindMainCamera(session_.engine().scenes());
    if (!camera) return;
    if (auto* brain = camera->GetComponent<engine::CameraBrain>())
        brain->aspect = ConfinedAspect(float(css.width) / float(css.height));
}

// A splash outranks the active scene's name, so the main scene's time is not taken while the
// splash is still up.
void WebRunner::NoteFrame() {
    ++stats_.frames;
    const double now = emscripten_get_now();
    if (stats_.firstFrameMs < 0.0) stats_.firstFrameMs = now;
    const engine::Scene* active = session_.engine().scenes().GetActiveScene();
    const std::string shown = FindSplash(session_.engine().scenes()) ? "splash" : (active ? active->name() : "");
    if (shown != shown_) {
        shown_ = shown;
        engine::Log::Info(fmt::format("first frame of {} after {:.2f} s", shown, now / 1000.0));
        if (shown != "splash" && stats_.mainSceneMs < 0.0) stats_.mainSceneMs = now;
    }
    // Tested after mainSceneMs may have been set above, so the main scene's first frame counts as
    // 1.
    if (stats_.mainSceneMs >= 0.0) ++stats_.mainFrames;
}

// A time of -1 in the answer means that moment has not come yet.
std::string WebRunner::StatsJson() const {
    const nlohmann::json stats = {{"nowMs", emscripten_get_now()},
                                  {"firstFrameMs", stats_.firstFrameMs},
                                  {"mainSceneMs", stats_.mainSceneMs},
                                  {"frames", stats_.frames},
                                  {"mainFrames", stats_.mainFrames},
                                  {"paused", stats_.paused},
                                  {"scene", shown_}};
    return stats.dump();
}

std::string WebRunner::ButtonCentreJson(const std::string& name) {
    const WebCanvas::Size css = canvas_.CssSize();
    // The screen size goes in as CSS pixels, so the point comes back in the unit the page's
    // callers expect.
    const ClickTarget target =
        FindClickTarget(session_.engine().scenes(), name, engine::Vector2{float(css.width), float(css.height)});
    nlohmann::json answer = nlohmann::json::object();
    if (!target.error.empty())
        answer["error"] = target.error;
    else
        answer = {{"x", target.point.x}, {"y", target.point.y}};
    return answer.dump();
}

}  // namespace app
