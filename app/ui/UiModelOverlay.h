#pragma once
// Draws the engine's UI model over the game view: every active TextLabel (world-space ones
// projected through the scene's view, screen-space ones at their position in window
// coordinates) and every active Button.

#include <optional>

#include "app/render/ViewCamera.h"

namespace engine {
class SceneManager;
}

namespace app {

class ScreenPainter;

struct UiModelFrame {
    // Drawable pixels of the target.
    int width = 1, height = 1;
    // Drawable pixels per window coordinate; buttons and screen labels are laid out in window
    // coordinates, the same units the pointer reports.
    float pixelScale = 1.0f;
    // The scene's view this frame; world labels are skipped without one.
    std::optional<ViewCamera> view;
};

// Queues the labels and buttons of every loaded scene into `painter`.
void DrawUiModel(ScreenPainter& painter, const engine::SceneManager& scenes, const UiModelFrame& frame);

}  // namespace app
