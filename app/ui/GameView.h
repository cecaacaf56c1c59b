#pragma once
// One frame's picture, the same in the window and in the browser: the scene from the main
// camera over the sky colour, then the splash while the level loads, or the HUD and the
// floating stick once it runs.

#include <memory>

#include "app/render/SceneRenderer.h"
#include "app/render/ScreenPainter.h"

namespace engine {
class Engine;
}

namespace app {

class VirtualJoystick;

class GameView {
public:
    // Needs a current GL context; textures, sprites and the font are read from the engine's
    // assets and the system's fonts (screen text is left out, with a warning, without one).
    explicit GameView(engine::Engine& engine);

    // Clears the default framebuffer and draws the loaded scenes into `width` x `height` pixels.
    void DrawScene(int width, int height);
    // Paints the splash, or the HUD and `stick`, over what DrawScene drew; `pixelScale` is
    // drawable pixels per window coordinate.
    void DrawOverlay(int width, int height, float pixelScale, const VirtualJoystick& stick);

    const SceneRenderer& scene() const { return *scene_; }

private:
    engine::Engine& engine_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<ScreenPainter> painter_;
};

}  // namespace app
