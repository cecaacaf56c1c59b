#pragma once
// The game window: an SDL window with an OpenGL 3.3 core context (functions through
// libepoxy), vsync, high-DPI drawable, fullscreen toggle.

#include <memory>
#include <string>

struct SDL_Window;

namespace app {

class Window {
public:
    struct Size {
        int width = 0;
        int height = 0;
    };

    // Opens the window and its context; nullptr with the reason in `error` when there is no
    // display or no OpenGL 3.3.
    static std::unique_ptr<Window> Open(const std::string& title, Size size, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Pixels of the drawable (larger than the window size on high-DPI screens).
    Size DrawableSize() const;
    // Window size in screen coordinates (what mouse events report).
    Size WindowSize() const;
    // Fullscreen desktop or windowed; nothing happens when it already is.
    void SetFullscreen(bool fullscreen);
    bool fullscreen() const { return fullscreen_; }
    // Whether swaps wait for the display's refresh (where the driver lets it be switched).
    void SetVsync(bool vsync);
    // Shows the frame drawn since the last swap.
    void Swap();
    // Whether swaps wait for the display's refresh.
    bool vsync() const { return vsync_; }
    SDL_Window* native() const { return window_; }
    void* glContext() const { return context_; }

private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    bool vsync_ = false;
};

}  // namespace app
