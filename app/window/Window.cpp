/*
 * Opens an SDL window with an OpenGL context and wraps its sizes, full-screen and vsync switches
 * and buffer swap. Open() goes step by step from the video subsystem to the version check, and a
 * step that fails fills `error` and returns null. The full-screen and vsync setters record a new
 * state only once SDL has accepted it, so the getters tell what is really in force.
 */
#include "app/window/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <fmt/format.h>

#include "engine/log/Log.h"

namespace app {
namespace {

// SDL reads these attributes when it creates the window and the context, so they must be set
// before either.
void RequestCoreContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

// SDL quietly picks its offscreen driver when there is no display; a player would get an
// invisible game, so that counts as no display unless someone asked for it by name.
bool HasDisplay() {
    // SDL returns null when no video driver is active, and a std::string must not be built from
    // null.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const bool headlessDriver = driver == "offscreen" || driver == "dummy";
    return !headlessDriver || SDL_getenv("SDL_VIDEODRIVER") != nullptr;
}

// Call this before any further SDL call, which could replace the message SDL_GetError() holds.
std::string SdlError(const char* what) { return fmt::format("{}: {}", what, SDL_GetError()); }

}  // namespace

std::unique_ptr<Window> Window::Open(const std::string& title, Size size, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SdlError("no display");
        return nullptr;
    }
    if (!HasDisplay()) {
        // No Window exists yet whose destructor would do this, so the subsystem is closed by hand.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "no display (set SDL_VIDEODRIVER=offscreen to draw without one)";
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique. From here on, an early return
    // lets the destructor release whatever was opened.
    std::unique_ptr<Window> w(new Window());
    RequestCoreContext();
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    w->window_ =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height, flags);
    if (!w->window_) {
        error = SdlError("cannot open a window");
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    // epoxy reports the version as ten times the major plus the minor, so 33 is 3.3. It asks the
    // current context, which SDL_GL_CreateContext has just set.
    if (!w->context_ || epoxy_gl_version() < 33) {
        error = w->context_ ? "OpenGL 3.3 is not available" : SdlError("no OpenGL 3.3 core context");
        return nullptr;
    }
    // A driver that refuses vsync does not stop the window from opening; vsync_ just stays false.
    w->vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    engine::Log::Info(fmt::format("window {}x{}, OpenGL {} on {}", size.width, size.height,
                                  reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                                  reinterpret_cast<const char*>(glGetString(GL_RENDERER))));
    return w;
}

Window::~Window() {
    // The context goes before its window and the video subsystem last. The null checks cover an
    // Open() that gave up halfway.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Window::Size Window::DrawableSize() const {
    Size s;
    SDL_GL_GetDrawableSize(window_, &s.width, &s.height);
    return s;
}

Window::Size Window::WindowSize() const {
    Size s;
    SDL_GetWindowSize(window_, &s.width, &s.height);
    return s;
}

void Window::SetFullscreen(bool fullscreen) {
    if (fullscreen == fullscreen_) return;
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        engine::Log::Warning(SdlError(fullscreen ? "cannot go full screen" : "cannot leave full screen"));
        return;
    }
    fullscreen_ = fullscreen;
}

void Window::SetVsync(bool vsync) {
    if (vsync == vsync_) return;
    // After a refusal vsync_ keeps its old value, so the next call with the same wish tries again.
    if (SDL_GL_SetSwapInterval(vsync ? 1 : 0) == 0) vsync_ = vsync;
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace app
