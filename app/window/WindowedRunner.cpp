/*
 * Runs the desktop loop: polls SDL events, advances the engine, notes frame figures, draws the
 * overlay, swaps, and sleeps to keep the frame-rate cap. Real events and those made up for a
 * script or autoplay meet in Dispatch(), so they take the same path to the console, the game's
 * input and the window's shortcuts. The scene is drawn inside the engine frame by a Render system,
 * which drawing_ switches off for frames that are not shown. An inactive window sets paused_, and
 * the loop then only waits and polls.
 */
#include "app/window/WindowedRunner.h"

#include <filesystem>
#include <iostream>
#include <iterator>
#include <thread>

#include <SDL.h>
#include <fmt/format.h>

#include "app/audio/SdlMixer.h"
#include "app/input/KeyMapping.h"
#include "app/input/SdlInput.h"
#include "app/render/GlApi.h"
#include "app/render/Screenshot.h"
#include "app/ui/SplashScreen.h"
#include "app/window/FramePacer.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneError.h"
#include "engine/input/MoveInput.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"

namespace app {
namespace {

// A script's key goes through the same handling as a typed one, so the window's shortcuts
// (console, fullscreen) answer to scripts too.
SDL_Event KeyEvent(engine::Key key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.type = event.type;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = ScancodeOf(key);
    // The key symbol follows from the scancode under the current keyboard layout, as it does for a
    // real key.
    event.key.keysym.sym = SDL_GetKeyFromScancode(event.key.keysym.scancode);
    return event;
}

// The script's finger: a touch device of its own, positions as fractions of the window.
SDL_Event FingerEvent(bool down, engine::Vector2 at, const Window::Size& window) {
    constexpr SDL_TouchID kScriptTouch = 0x5c121;
    SDL_Event event{};
    event.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
    event.tfinger.type = event.type;
    event.tfinger.touchId = kScriptTouch;
    event.tfinger.fingerId = 1;
    // SDL gives finger positions as fractions: x = 320 in a window 1280 wide becomes 0.25.
    event.tfinger.x = at.x / float(window.width);
    event.tfinger.y = at.y / float(window.height);
    return event;
}

}  // namespace

WindowedRunner::WindowedRunner(GameSession& session, Window& window, Clock::time_point started)
    : session_(session),
      window_(window),
      windowSettings_(window),
      started_(started),
      input_(session.engine().keyboard(), engine::MoveInput::Shared()),
      view_(std::make_unique<GameView>(session.engine())),
      console_(std::make_unique<DebugConsole>(window, session.debugOptions(), session.engine().developerMode())),
      sound_(std::make_unique<SoundBoard>(std::make_unique<SdlMixer>(), session.engine().assets().Root() / "sounds")) {
    soundSettings_ = std::make_unique<SoundSettings>(*sound_);
    sound_->Start();
    // Drawn inside the frame, after LateUpdate and before end-of-frame destruction.
    session_.engine().AddSystem(engine::FramePhase::Render, [this] {
        if (drawing_) DrawScene();
    });
    // Autoplay and the report stay empty without their options, so their users test them first.
    if (session.options().autoplay) autoplay_.emplace(AutoplayHooks());
    if (session.options().report) report_.emplace(session.engine());
}

// Counted from the start time handed to the constructor, so the logged first-frame times include
// the loading done since then.
double WindowedRunner::Seconds() const { return std::chrono::duration<double>(Clock::now() - started_).count(); }

int WindowedRunner::Run(const std::vector<ScriptCommand>& commands, bool scripted) {
    // An autoplay run plays on after its script, until the window closes or the time is up.
    ScriptExecutor script(commands, ScriptHooks(), session_.debugOptions(), scripted && !autoplay_);
    if (report_) report_->Attach();
    double previous = Seconds();
    try {
        while (!quit_) {
            if (!PollEvents()) break;
            if (paused_) {
                WaitWhilePaused();
                // Moves the frame start along with the wait, so the first frame after a pause does
                // not measure the whole absence.
                previous = Seconds();
                continue;
            }
            const double now = Seconds();
            // False means the time is up or the script has ended; the loop then leaves without an
            // overlay or a swap.
            if (!Advance(script, scripted, now - previous)) break;
            NoteFrame(now - previous);
            previous = now;
            DrawOverlay();
            window_.Swap();
            // `previous` now holds this frame's start, so work and swap time come off the wait: at
            // a cap of 50, a frame that took 15 ms sleeps about 5 ms.
            const double wait = FramePacer::WaitBefore(windowSettings_.frameRateCap(), previous, Seconds());
            if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        }
    } catch (const engine::SceneError& e) {
        std::cerr << "stackworks: error: " << e.what() << "\n";
        // The report is still finished after a scene error, and the run's status is 1.
        return FinishReport(1);
    }
    LogFrameRate();
    return FinishReport(script.status());
}

// A scripted run keeps the headless runner's fixed clock, so both print the same dumps; with
// --speed it runs several of those frames for each one drawn.
bool WindowedRunner::Advance(ScriptExecutor& script, bool scripted, double frameSeconds) {
    engine::Engine& engine = session_.engine();
    // The speed applies to scripted runs only; played by hand, one engine frame of real time goes
    // with each drawn one.
    const int frames = scripted ? session_.options().speed : 1;
    for (int i = 0; i < frames; ++i) {
        // Checked before each engine frame rather than each drawn one, so script commands and the
        // time limit fall on the same frame at any speed.
        if (session_.options().TimeIsUp(engine.time().exactTime) || !script.BeforeFrame(engine)) return false;
        // Comes after the script's turn, so a finger the script has just put down can steer in
        // this very frame.
        input_.Publish();
        if (autoplay_) autoplay_->BeforeFrame(engine);
        // At speed 4 only the pass with i = 3 draws; the first three update the game without
        // rendering the scene.
        drawing_ = i + 1 == frames;
        engine.Frame(scripted ? session_.options().dt : frameSeconds);
        drawing_ = true;
        script.AfterFrame();
        if (report_) report_->AfterFrame();
    }
    return true;
}

// Autoplay borrows the script's finger and screen size, so its presses go through Dispatch() as
// well.
Autoplay::Hooks WindowedRunner::AutoplayHooks() {
    ScriptExecutor::Hooks script = ScriptHooks();
    return {script.pointer, script.screenSize, [](const std::string& line) { std::cout << line << std::endl; },
            [this](const std::string& id) { KeepGrowth(id); }};
}

void WindowedRunner::KeepGrowth(const std::string& id) {
    if (!session_.options().report) return;
    // The error code keeps a failure here from throwing; the run goes on, and only a screenshot
    // error is logged.
    std::error_code ignored;
    std::filesystem::create_directories(*session_.options().report, ignored);
    // The counter keeps the pictures in the order they were taken: a first id of "a" gives
    // growth-01-a.png. An empty id gets the fixed name and does not advance the counter.
    const std::string name =
        id.empty() ? "growth-complete.png" : fmt::format("growth-{:02}-{}.png", ++growthShots_, id);
    if (std::string error = Screenshot((std::filesystem::path(*session_.options().report) / name).string());
        !error.empty())
        engine::Log::Error("growth screenshot: " + error);
}

// A report that cannot be finished turns status 0 into 1, but an earlier failure keeps its own
// status.
int WindowedRunner::FinishReport(int status) {
    if (!report_) return status;
    if (std::string error = report_->Finish(*session_.options().report); !error.empty()) {
        std::cerr << "stackworks: report error: " << error << "\n";
        return status == 0 ? 1 : status;
    }
    return status;
}

// The hooks are filled by position, so their order has to match the fields of
// ScriptExecutor::Hooks. They capture this and must not outlive the runner.
ScriptExecutor::Hooks WindowedRunner::ScriptHooks() {
    return {[this] { std::cout << session_.dump().Line() << std::endl; },
            [](const std::string& line) { std::cout << line << std::endl; },
            [this](const ScriptCommand& command) { return Screenshot(command.path); },
            [this](engine::Key key) {
                // Press and release go out back to back, with no frame between them.
                for (bool down : {true, false}) Dispatch(KeyEvent(key, down));
            },
            [this](bool down, engine::Vector2 at) { Dispatch(FingerEvent(down, at, window_.WindowSize())); },
            [this] {
                // Window coordinates, not drawable pixels: FingerEvent divides by this same size.
                const Window::Size size = window_.WindowSize();
                return engine::Vector2{float(size.width), float(size.height)};
            }};
}

bool WindowedRunner::PollEvents() {
    // The queue is emptied even after a quit event; quit_ is looked at only once it is.
    for (SDL_Event event; SDL_PollEvent(&event);) Dispatch(event);
    return !quit_;
}

void WindowedRunner::Dispatch(const SDL_Event& event) {
    // Handled before the console sees the event, so the game pauses and resumes even if the
    // console takes it.
    if (event.type == SDL_WINDOWEVENT) HandleWindowEvent(event.window);
    // An event the console takes goes no further, so typing there does not also move the player.
    if (console_->ProcessEvent(event)) return;
    const Window::Size size = window_.WindowSize();
    switch (RouteSdlEvent(input_, event, size.width, size.height)) {
        case WindowAction::Quit: quit_ = true; break;
        case WindowAction::ToggleFullscreen: WindowSettings::ToggleFullscreen(); break;
        case WindowAction::ToggleConsole: console_->Toggle(); break;
        case WindowAction::None: break;
    }
}

void WindowedRunner::HandleWindowEvent(const SDL_WindowEvent& event) {
    const bool pause = event.event == SDL_WINDOWEVENT_FOCUS_LOST || event.event == SDL_WINDOWEVENT_MINIMIZED;
    const bool resume = event.event == SDL_WINDOWEVENT_FOCUS_GAINED || event.event == SDL_WINDOWEVENT_RESTORED;
    // Minimizing can bring both a minimized and a focus-lost event; the test of paused_ makes the
    // second do nothing.
    if (pause && !paused_) {
        paused_ = true;
        // Keys released while away would otherwise stay held.
        input_.Reset();
        sound_->SetPaused(true);
        engine::Log::Info("window inactive: game clock paused");
    } else if (resume && paused_) {
        paused_ = false;
        sound_->SetPaused(false);
        engine::Log::Info("window active: game clock runs");
    }
}

// With a null pointer SDL leaves the event in the queue, where PollEvents() then finds it. The 100
// ms limit keeps the paused loop from spinning without blocking it for good.
void WindowedRunner::WaitWhilePaused() { SDL_WaitEventTimeout(nullptr, 100); }

void WindowedRunner::DrawScene() {
    const Window::Size px = window_.DrawableSize();
    view_->DrawScene(px.width, px.height);
}

void WindowedRunner::DrawOverlay() {
    const Window::Size px = window_.DrawableSize(), win = window_.WindowSize();
    // A drawable 2560 wide in a window 1280 wide gives 2. A window of zero width falls back to 1
    // instead of dividing by zero.
    const float pixelScale = win.width > 0 ? float(px.width) / float(win.width) : 1.0f;
    view_->DrawOverlay(px.width, px.height, pixelScale, input_.joystick());
    const engine::Scene* active = session_.engine().scenes().GetActiveScene();
    // Written into a kept string, so a frame allocates nothing for it once it has grown.
    status_.clear();
    fmt::format_to(std::back_inserter(status_), "scene {}  frame {}  {} renderers in {} batches",
                   active ? active->name() : "-", session_.engine().time().frameCount, view_->scene().drawnCount(),
                   view_->scene().batchCount());
    console_->Draw(status_);
}

// The state as it stands, drawn again without running a frame, so the picture shows what the
// script's next dump would print.
std::string WindowedRunner::Screenshot(const std::string& path) {
    const Window::Size px = window_.DrawableSize();
    DrawScene();
    DrawOverlay();
    // The writer's reason is passed on as the result, and an empty string means the picture was
    // written.
    if (std::string error = WriteScreenshot(path, px.width, px.height); !error.empty()) return error;
    engine::Log::Info(fmt::format("screenshot {} ({}x{})", path, px.width, px.height));
    return "";
}

// Called once per drawn frame, so at a higher script speed the logged rate counts drawn frames,
// not engine frames.
void WindowedRunner::NoteFrame(double frameSeconds) {
    console_->AddFrameTime(static_cast<float>(frameSeconds));
    const engine::Scene* active = session_.engine().scenes().GetActiveScene();
    const std::string name = FindSplash(session_.engine().scenes()) ? "splash" : (active ? active->name() : "");
    if (name == sceneShown_) {
        ++sceneFrames_;
        return;
    }
    // Has to come before the three assignments below, since LogFrameRate() reads the old scene's
    // name, start and count.
    if (!sceneShown_.empty()) LogFrameRate();
    sceneShown_ = name;
    sceneShownAt_ = Seconds();
    // The first frame only starts the clock: 121 frames of a scene count as 120, matching the 120
    // intervals between them.
    sceneFrames_ = 0;
    engine::Log::Info(fmt::format("first frame of {} after {:.2f} s", name, sceneShownAt_));
}

void WindowedRunner::LogFrameRate() const {
    const double span = Seconds() - sceneShownAt_;
    // A scene shown for a single frame has no interval to measure. Otherwise 120 counted frames
    // over 2 s log as 60.0.
    if (sceneFrames_ <= 0 || span <= 0.0) return;
    engine::Log::Info(fmt::format("fps {:.1f} in {} ({} frames in {:.2f} s)", double(sceneFrames_) / span, sceneShown_,
                                  sceneFrames_, span));
}

}  // namespace app
